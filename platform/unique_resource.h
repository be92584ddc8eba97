#pragma once
// The one owning holder of what the program acquires from Windows: handles,
// device contexts, GDI and GDI+ objects, crypto contexts, registry keys. Only
// platform code includes this, and the platform headers that hand such an
// owner up (platform/registry.h).
#include <utility>

namespace duskpane::platform {

// Owns one value and hands it to its deleter once, when the holder is reset
// or goes out of scope. The deleter keeps whatever else the release needs (the
// window a DC came from, the object a selection replaced), and says which
// values hold nothing: a deleter's `static bool holds(Value)`. Moving hands the
// value on; copying is disabled, so no value is released twice.
template <typename Value, typename Deleter>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(Value value, Deleter deleter = Deleter{}) : value_(value), deleter_(std::move(deleter)) {}
    ~UniqueResource() { reset(); }

    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept
        : value_(other.release()), deleter_(std::move(other.deleter_)) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) {
            reset(other.release());
            deleter_ = std::move(other.deleter_);
        }
        return *this;
    }

    bool valid() const { return Deleter::holds(value_); }
    Value get() const { return value_; }

    // For the functions that hand a new value back through a pointer; what
    // was held before is released first.
    Value* out() {
        reset();
        return &value_;
    }

    Value release() { return std::exchange(value_, Value{}); }

    void reset(Value value = Value{}) {
        const Value old = std::exchange(value_, value);
        if (Deleter::holds(old)) deleter_(old);
    }

private:
    Value value_{};
    Deleter deleter_{};
};

}  // namespace duskpane::platform
