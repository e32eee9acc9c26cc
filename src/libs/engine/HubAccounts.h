#pragma once
// The online hub's accounts: each password kept only as a salted slow hash (PBKDF2 with
// HMAC-SHA-256, a random salt of its own per account), compared in constant time, with failed
// logins limited per alias and per address on the program's clock.
//
// The accounts file holds one account a line:
//     alias:iterations:salt in hex:hash in hex
// Lines starting with '#' and empty lines are ignored; a damaged line is skipped and logged by its
// number only. The file is written whole to a temporary file and renamed over the old one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine::net {

class HubAccounts {
public:
    // PBKDF2-HMAC-SHA-256 rounds of a new hash: the figure current advice gives for this hash.
    // Accounts read from a file keep the count they were written with.
    static constexpr std::uint32_t DefaultIterations = 600000;
    static constexpr std::uint32_t MaxIterations = 10000000;
    static constexpr std::size_t SaltBytes = 16;
    static constexpr std::size_t HashBytes = 32;
    // Failed logins: this many within the window lock the alias (or the address) until the
    // window has passed since the first of them.
    static constexpr int MaxFailsPerAlias = 5;
    static constexpr int MaxFailsPerAddress = 20;
    static constexpr std::uint32_t FailWindowMs = 60000;

    enum class Result { Ok, Unknown, WrongPassword, Limited };

    // The rounds of the hashes Add makes from now on (at least 1; tests use few).
    void SetIterations(std::uint32_t iterations);
    // Adds or replaces an account; false when no random salt could be had.
    bool Add(const std::string& alias, const std::string& password);
    bool Has(const std::string& alias) const { return m_Accounts.count(alias) != 0; }
    std::size_t Size() const { return m_Accounts.size(); }

    // Checks a login from an address at the time nowMs (milliseconds of the program's clock).
    // Refused without looking at the password while the alias or the address is locked.
    Result Check(const std::string& alias, const std::string& password, const std::string& address,
                 std::uint32_t nowMs);

    // Reads an accounts file over the accounts held; false when it cannot be read.
    bool Load(const std::string& path);
    // The same from the file's text; the count of accounts read.
    int Parse(const std::string& text);
    // Writes every account (never a password); false when the file could not be written.
    bool Save(const std::string& path) const;

private:
    struct Account {
        std::uint32_t Iterations = DefaultIterations;
        std::vector<unsigned char> Salt;
        std::vector<unsigned char> Hash;
    };
    struct Fails {
        int Count = 0;
        std::uint32_t FirstMs = 0;
    };
    static bool Locked(std::map<std::string, Fails>& table, const std::string& key, int limit, std::uint32_t nowMs);
    static void NoteFail(std::map<std::string, Fails>& table, const std::string& key, std::uint32_t nowMs);

    std::uint32_t m_Iterations = DefaultIterations;
    std::map<std::string, Account> m_Accounts;
    std::map<std::string, Fails> m_AliasFails;
    std::map<std::string, Fails> m_AddressFails;
};

} // namespace engine::net
