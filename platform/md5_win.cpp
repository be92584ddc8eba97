/*
 * Computes an MD5 digest through CryptoAPI in a fixed order: acquire a provider, create a hash,
 * feed it the bytes, read the value. Both handles sit in owning objects, so the early returns need
 * no clean-up of their own. The hash is declared after the provider context and is therefore
 * destroyed before it.
 */
#include <windows.h>
#include <wincrypt.h>

#include "platform/md5.h"
#include "platform/unique_resource.h"

namespace duskpane::platform {

namespace {

// Tells UniqueResource which handle value means none and how to free a real one.
struct ReleaseCryptContext {
    static bool holds(HCRYPTPROV provider) { return provider != 0; }
    void operator()(HCRYPTPROV provider) const { CryptReleaseContext(provider, 0); }
};

struct DestroyCryptHash {
    static bool holds(HCRYPTHASH hash) { return hash != 0; }
    void operator()(HCRYPTHASH hash) const { CryptDestroyHash(hash); }
};

UniqueResource<HCRYPTPROV, ReleaseCryptContext> acquireCryptContext() {
    UniqueResource<HCRYPTPROV, ReleaseCryptContext> context;
    // A verification context needs no key container; the default container
    // is the fallback for the odd system where that kind is refused.
    if (!CryptAcquireContextA(context.out(), nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
        !CryptAcquireContextA(context.out(), nullptr, nullptr, PROV_RSA_FULL, 0)) {
        // Both attempts failed, so the handle is given up and the caller's valid() check sees that
        // there is no provider.
        context.release();
    }
    return context;
}

}  // namespace

std::string md5Digest(const std::string& bytes) {
    const auto context = acquireCryptContext();
    if (!context.valid()) return std::string();
    UniqueResource<HCRYPTHASH, DestroyCryptHash> hash;
    if (!CryptCreateHash(context.get(), CALG_MD5, 0, 0, hash.out())) hash.release();
    if (!hash.valid()) return std::string();
    if (!CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                       0)) {
        return std::string();
    }
    std::string digest(16, '\0');
    // Goes in as the room in the buffer and comes back as the number of bytes written.
    DWORD size = static_cast<DWORD>(digest.size());
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, reinterpret_cast<BYTE*>(digest.data()), &size, 0)) {
        return std::string();
    }
    return digest;
}

}  // namespace duskpane::platform
