#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace engine::net {

void Log(const char* format, ...);

namespace {

constexpr std::size_t MaxAliasBytes = 32;
constexpr std::size_t MaxFileBytes = 4u << 20;

bool AccountHash(const std::string& password, const std::vector<unsigned char>& salt, std::uint32_t iterations,
          unsigned char* out) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                             static_cast<int>(HubAccounts::HashBytes), out) == 1;
}

std::string AccountHex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

bool FromAccountHex(const std::string& text, std::size_t bytes, std::vector<unsigned char>& out) {
    if (text.size() != bytes * 2)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
            if (c >= '0' && c <= '9')
                value = value * 16 + (c - '0');
            else if (c >= 'a' && c <= 'f')
                value = value * 16 + (c - 'a' + 10);
            else
                return false;
        }
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

bool AccountAlias(const std::string& alias) {
    return !alias.empty() && alias.size() <= MaxAliasBytes &&
           std::all_of(alias.begin(), alias.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != ':' && c != 0x7F; });
}

std::string AccountLower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

void HubAccounts::SetIterations(std::uint32_t iterations) {
    m_Iterations = std::clamp<std::uint32_t>(iterations, 1, MaxIterations);
}

bool HubAccounts::Add(const std::string& alias, const std::string& password) {
    if (!AccountAlias(alias)) {
        Log("network: an account with an unusable alias was not added\n");
        return false;
    }
    Account account;
    account.Iterations = m_Iterations;
    account.Salt.resize(SaltBytes);
    account.Hash.resize(HashBytes);
    if (RAND_bytes(account.Salt.data(), static_cast<int>(SaltBytes)) != 1 ||
        !AccountHash(password, account.Salt, account.Iterations, account.Hash.data())) {
        Log("network: no salt or hash could be made; account not added\n");
        return false;
    }
    m_Accounts[alias] = std::move(account);
    return true;
}

bool HubAccounts::Locked(std::map<std::string, Fails>& table, const std::string& key, int limit, std::uint32_t nowMs) {
    auto it = table.find(key);
    if (it == table.end())
        return false;
    if (nowMs - it->second.FirstMs >= FailWindowMs) {
        table.erase(it);
        return false;
    }
    return it->second.Count >= limit;
}

void HubAccounts::NoteFail(std::map<std::string, Fails>& table, const std::string& key, std::uint32_t nowMs) {
    // Many guessers must not grow the table without end: the entries whose window is over go.
    if (table.size() >= 4096)
        for (auto it = table.begin(); it != table.end();)
            it = nowMs - it->second.FirstMs >= FailWindowMs ? table.erase(it) : std::next(it);
    Fails& fails = table[key];
    if (fails.Count == 0)
        fails.FirstMs = nowMs;
    ++fails.Count;
}

HubAccounts::Result HubAccounts::Check(const std::string& alias, const std::string& password,
                                       const std::string& address, std::uint32_t nowMs) {
    const std::string aliasKey = AccountLower(alias);
    if (Locked(m_AliasFails, aliasKey, MaxFailsPerAlias, nowMs) ||
        Locked(m_AddressFails, address, MaxFailsPerAddress, nowMs))
        return Result::Limited;
    unsigned char hash[HashBytes] = {};
    auto account = m_Accounts.find(alias);
    if (account == m_Accounts.end()) {
        // The same work as for a known alias, so the answer's time does not tell which aliases exist.
        const std::vector<unsigned char> salt(SaltBytes, 0);
        AccountHash(password, salt, m_Iterations, hash);
        NoteFail(m_AliasFails, aliasKey, nowMs);
        NoteFail(m_AddressFails, address, nowMs);
        return Result::Unknown;
    }
    const Account& known = account->second;
    const bool hashed = AccountHash(password, known.Salt, known.Iterations, hash);
    const bool same = hashed && CRYPTO_memcmp(hash, known.Hash.data(), HashBytes) == 0;
    OPENSSL_cleanse(hash, sizeof(hash));
    if (!same) {
        NoteFail(m_AliasFails, aliasKey, nowMs);
        NoteFail(m_AddressFails, address, nowMs);
        return Result::WrongPassword;
    }
    m_AliasFails.erase(aliasKey);
    return Result::Ok;
}

int HubAccounts::Parse(const std::string& text) {
    int read = 0;
    ForEachHubFileLine(text, [&](const std::string& line, int number) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (;;) {
            const std::size_t colon = line.find(':', from);
            fields.push_back(line.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
        Account account;
        bool good = fields.size() == 4 && AccountAlias(fields[0]) && !fields[1].empty() && fields[1].size() <= 8 &&
                    std::all_of(fields[1].begin(), fields[1].end(),
                                [](char c) { return c >= '0' && c <= '9'; });
        if (good) {
            const unsigned long iterations = std::strtoul(fields[1].c_str(), nullptr, 10);
            good = iterations >= 1 && iterations <= MaxIterations && FromAccountHex(fields[2], SaltBytes, account.Salt) &&
                   FromAccountHex(fields[3], HashBytes, account.Hash);
            account.Iterations = static_cast<std::uint32_t>(iterations);
        }
        if (!good) {
            Log("network: accounts file line %d skipped\n", number);
            return;
        }
        m_Accounts[fields[0]] = std::move(account);
        ++read;
    });
    return read;
}

bool HubAccounts::Load(const std::string& path) {
    std::string text;
    if (!ReadHubFileText(path, MaxFileBytes, "accounts file", text))
        return false;
    Parse(text);
    return true;
}

bool HubAccounts::Save(const std::string& path) const {
    std::string text = "# alias:iterations:salt:hash (PBKDF2-HMAC-SHA-256)\n";
    for (const auto& [alias, account] : m_Accounts)
        text += alias + ':' + std::to_string(account.Iterations) + ':' + AccountHex(account.Salt) + ':' + AccountHex(account.Hash) +
                '\n';
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool good = written == text.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !good || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        Log("network: the accounts file could not be written\n");
        return false;
    }
    return true;
}

} // namespace engine::net
