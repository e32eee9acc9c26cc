#pragma once
// Certificates made at test time for the internet connection's TLS: an authority, hub
// certificates it signs, and the registry value that names the authority to the game.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "interfaces/RegEntry.h"

namespace vxtest {

using TlsKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using TlsCert = std::unique_ptr<X509, decltype(&X509_free)>;

inline TlsKey NewTlsKey() { return TlsKey(EVP_EC_gen("P-256"), &EVP_PKEY_free); }

inline bool AddCertExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension)
        return false;
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
    return true;
}

// A certificate for the key: the authority's own (no issuer) or one it signs for the names
// ("IP:127.0.0.1", "DNS:host"), valid from/to these seconds from now.
inline TlsCert NewTlsCert(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, const char* names,
                          long fromSeconds = -3600, long toSeconds = 86400) {
    static long serial = 1;
    TlsCert cert(X509_new(), &X509_free);
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), fromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), toSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    if (issuer) {
        AddCertExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
        AddCertExtension(cert.get(), issuer, NID_subject_alt_name, names);
    } else {
        AddCertExtension(cert.get(), nullptr, NID_basic_constraints, "critical,CA:TRUE");
        AddCertExtension(cert.get(), nullptr, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    X509_sign(cert.get(), issuer ? issuerKey : key, EVP_sha256());
    return cert;
}

inline std::string WriteTlsCert(const std::filesystem::path& path, X509* cert) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    PEM_write_X509(file, cert);
    std::fclose(file);
    return path.string();
}

inline std::string WriteTlsKey(const std::filesystem::path& path, EVP_PKEY* key) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(file);
    return path.string();
}

constexpr const char* NetworkRegistryKey = NETWORK_REGISTRY_KEY;

// Names (or, with an empty path, forgets) the authority the game checks the hub against.
inline void SetHubAuthority(const std::string& path) {
    if (path.empty()) {
        RegEntry(HKEY_CURRENT_USER, NetworkRegistryKey).DeleteValue("HubAuthority");
        return;
    }
    CreateRegEntry(HKEY_CURRENT_USER, NetworkRegistryKey)
        .SetValue("HubAuthority", path.c_str(), static_cast<DWORD>(path.size() + 1), 1);
}

// An authority written to a folder, and a hub certificate and key it signed for loopback:
// a test hub starts with server.SetCertificate(hub.Certificate, hub.Key) and the game trusts
// it once Trust() named the authority in the registry.
struct TestHubCertificates {
    explicit TestHubCertificates(const std::filesystem::path& folder, const char* names = "IP:127.0.0.1") {
        TlsKey hubKey = NewTlsKey();
        TlsCert hub = NewTlsCert("hub", hubKey.get(), Authority.get(), AuthorityKey.get(), names);
        AuthorityPath = WriteTlsCert(folder / "authority.pem", Authority.get());
        Certificate = WriteTlsCert(folder / "hub.pem", hub.get());
        Key = WriteTlsKey(folder / "hub-key.pem", hubKey.get());
    }
    void Trust() const { SetHubAuthority(AuthorityPath); }

    TlsKey AuthorityKey = NewTlsKey();
    TlsCert Authority = NewTlsCert("Test Authority", AuthorityKey.get(), nullptr, nullptr, nullptr);
    std::string AuthorityPath, Certificate, Key;
};

} // namespace vxtest
