#include <windows.h>
#include <wincrypt.h>

#include "platform/md5.h"

namespace duskpane::platform {

namespace {

class ScopedCryptContext {
public:
    ScopedCryptContext() {
        // A verification context needs no key container; the default container
        // is the fallback for the odd system where that kind is refused.
        if (!CryptAcquireContextA(&provider_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
            !CryptAcquireContextA(&provider_, nullptr, nullptr, PROV_RSA_FULL, 0)) {
            provider_ = 0;
        }
    }
    ~ScopedCryptContext() {
        if (provider_) CryptReleaseContext(provider_, 0);
    }
    ScopedCryptContext(const ScopedCryptContext&) = delete;
    ScopedCryptContext& operator=(const ScopedCryptContext&) = delete;

    HCRYPTPROV get() const { return provider_; }

private:
    HCRYPTPROV provider_ = 0;
};

class ScopedCryptHash {
public:
    ScopedCryptHash(HCRYPTPROV provider, ALG_ID algorithm) {
        if (!CryptCreateHash(provider, algorithm, 0, 0, &hash_)) hash_ = 0;
    }
    ~ScopedCryptHash() {
        if (hash_) CryptDestroyHash(hash_);
    }
    ScopedCryptHash(const ScopedCryptHash&) = delete;
    ScopedCryptHash& operator=(const ScopedCryptHash&) = delete;

    HCRYPTHASH get() const { return hash_; }

private:
    HCRYPTHASH hash_ = 0;
};

}  // namespace

std::string md5Digest(const std::string& bytes) {
    ScopedCryptContext context;
    if (!context.get()) return std::string();
    ScopedCryptHash hash(context.get(), CALG_MD5);
    if (!hash.get()) return std::string();
    if (!CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                       0)) {
        return std::string();
    }
    std::string digest(16, '\0');
    DWORD size = static_cast<DWORD>(digest.size());
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, reinterpret_cast<BYTE*>(digest.data()), &size, 0)) {
        return std::string();
    }
    return digest;
}

}  // namespace duskpane::platform
