#pragma once
// The online hub's accounts: each password kept only as a salted slow hash (PBKDF2 with
// HMAC-SHA-256, a random salt of its own per account), compared in constant time, with failed
// logins limited per alias at an address and per address, and all logins per address, on the
// program's clock. An alias is never locked as such: a stranger cannot keep its player out.
//
// The accounts file holds one account a line:
//     alias:iterations:salt in hex:hash in hex
// Lines starting with '#' and empty lines are ignored; a damaged line is skipped and logged by its
// number only. The file is written whole to a temporary file and renamed over the old one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libs/engine/HubWorkers.h"

namespace engine::net {

class HubAccounts {
public:
    // PBKDF2-HMAC-SHA-256 rounds of a new hash: the figure current advice gives for this hash.
    // Accounts read from a file keep the count they were written with.
    static constexpr std::uint32_t DefaultIterations = 600000;
    static constexpr std::uint32_t MaxIterations = 10000000;
    static constexpr std::size_t SaltBytes = 16;
    // The longest password a login carries (its wire field less the terminator).
    static constexpr std::size_t MaxPasswordBytes = 64;
    static constexpr std::size_t HashBytes = 32;
    // Failed logins: this many within the window lock the alias at that address (or the whole
    // address) until the window has passed since the first of them.
    static constexpr int MaxFailsPerAliasAndAddress = 5;
    static constexpr int MaxFailsPerAddress = 20;
    static constexpr std::uint32_t FailWindowMs = 60000;
    // Logins of any outcome that one address may begin within the window (by default).
    static constexpr int DefaultLoginsPerAddress = 60;

    // Busy: only from Begin, while the attempts in flight could still reach a limit.
    enum class Result { Ok, Unknown, WrongPassword, Limited, Busy };

    // The rounds of the hashes Add makes from now on (at least 1; tests use few).
    void SetIterations(std::uint32_t iterations);
    // The logins one address may begin within the window (at least 1).
    void SetLoginsPerAddress(int logins) { m_LoginsPerAddress = logins < 1 ? 1 : logins; }
    // Adds or replaces an account; false when no random salt could be had.
    bool Add(const std::string& alias, const std::string& password);
    bool Has(const std::string& alias) const { return m_Accounts.count(alias) != 0; }
    std::size_t Size() const { return m_Accounts.size(); }

    // Checks a login from an address at the time nowMs (milliseconds of the program's clock).
    // Refused without looking at the password while the alias at the address, or the address, is
    // locked.
    // Begin, Verify and Finish in one.
    Result Check(const std::string& alias, const std::string& password, const std::string& address,
                 std::uint32_t nowMs);

    // A login's check in three steps, so that the slow hash can run away from the caller's thread.
    // Begin looks at the limits: Limited when the failures alone reach one; Busy when the
    // attempts in flight could still make them reach it (begin again once one has finished:
    // answers as if the checks had run one after the other, without refusing a crowd behind one
    // address); else Ok with the attempt filled, counted as pending until its Finish.
    // Verify hashes the password and compares in constant time; it touches nothing shared and
    // may run on any thread. Finish (once for each attempt Begin let through, also when nobody
    // waits for its answer any more) books the outcome.
    struct Attempt {
        std::string PairKey; // the alias (letter case aside) at the address
        std::string Address;
        bool Known = false; // an unknown alias costs the same work and never matches
        std::uint32_t Iterations = DefaultIterations;
        std::vector<unsigned char> Salt;
        std::vector<unsigned char> Hash;
    };
    Result Begin(const std::string& alias, const std::string& address, std::uint32_t nowMs, Attempt& attempt);
    static bool Verify(const Attempt& attempt, const std::string& password);
    Result Finish(const Attempt& attempt, bool same, std::uint32_t nowMs);
    // Ends an attempt without an outcome (the hub stopped before its check was done).
    void Abandon(const Attempt& attempt);

    // Reads an accounts file over the accounts held; false when it cannot be read.
    bool Load(const std::string& path);
    // Reads the file again in place of the accounts held (the limits' counts stay); false, the
    // accounts unchanged, when it cannot be read.
    bool Reload(const std::string& path);

    // Why a password cannot be an account's (empty when it can): empty or longer than a login
    // carries.
    static std::string PasswordFault(const std::string& password);
    // Adds or replaces an account in the file, holding the file's lock from its reading to its
    // writing so that runs at the same time each keep theirs. False, with the reason, when not.
    static bool AddToFile(const std::string& path, const std::string& alias, const std::string& password,
                          std::uint32_t iterations, std::string& why);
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
    // Limited, Busy or Ok for one table.
    static Result Locked(std::map<std::string, Fails>& table, const std::map<std::string, int>& pending,
                         const std::string& key, int limit, std::uint32_t nowMs);
    static void Release(std::map<std::string, int>& pending, const std::string& key);
    static void NoteFail(std::map<std::string, Fails>& table, const std::string& key, std::uint32_t nowMs);

    std::uint32_t m_Iterations = DefaultIterations;
    std::map<std::string, Account> m_Accounts;
    int m_LoginsPerAddress = DefaultLoginsPerAddress;
    std::map<std::string, Fails> m_PairFails;
    std::map<std::string, Fails> m_AddressFails;
    std::map<std::string, Fails> m_AddressLogins; // every login begun, for the rate per address
    std::map<std::string, int> m_PairPending;     // attempts begun and not finished
    std::map<std::string, int> m_AddressPending;
};

// The workers that run HubAccounts::Verify for the hub, whose own thread hands the checks in and
// takes the answers out. The queue is bounded: Submit refuses when it is full.
class LoginChecks {
public:
    struct Answer {
        std::uint64_t Ticket = 0;
        bool Same = false;
    };
    static constexpr std::size_t QueueLimit = 256;
    // workers: 0 takes the hardware's threads less one (at least one).
    explicit LoginChecks(int workers = 0);

    int Workers() const { return m_Workers.Workers(); }
    // Queues a check (the password is wiped once taken); false when the queue is full.
    bool Submit(std::uint64_t ticket, const HubAccounts::Attempt& attempt, std::string& password);
    // The answers that came since the last call.
    std::vector<Answer> Collect() { return m_Workers.Collect(); }
    // Readable while answers wait, for the hub's sleep between polls (-1 when none could be made).
    int WakeHandle() const { return m_Workers.WakeHandle(); }
    // Drops the checks that wait and joins the workers (each finishes the check it runs).
    void Stop() { m_Workers.Stop(); }

private:
    struct Job {
        std::uint64_t Ticket = 0;
        HubAccounts::Attempt Attempt;
        std::string Password;
    };
    HubWorkers<Job, Answer> m_Workers;
};

} // namespace engine::net
