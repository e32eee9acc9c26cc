/*
 * Keeps password hashes by alias, limits how often a login may be tried, and reads and writes the
 * accounts as lines of text. A login runs in three steps: Begin checks the limits and copies salt,
 * hash and iteration count into an Attempt, Verify does the slow hash from that copy alone, and
 * Finish books the outcome. Each Begin that returns Ok needs one Finish or Abandon, or its pending
 * counts stay up and later logins get Busy. Begin, Finish and Abandon change shared tables without
 * a lock, so they belong on one thread, while LoginChecks runs Verify on workers.
 */
#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace engine::net {

void Log(const char* format, ...);

namespace {

// Counts bytes, so an alias with multi-byte characters reaches the limit sooner than its visible
// length suggests.
constexpr std::size_t MaxAliasBytes = 32;
constexpr std::size_t MaxFileBytes = 4u << 20;

// Needs room for HashBytes at out. The iteration count must be at least 1, which SetIterations and
// Parse both ensure.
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

// The exact length is checked first, so the inner loop can read pairs without passing the end.
// "3f" gives 3 * 16 + 15 = 63. On false, out may hold the bytes read so far and must not be used.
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

// A colon would split the account's line into too many fields and a line break would cut it in
// two. The cast to unsigned lets bytes from 0x80 up pass, so UTF-8 aliases work.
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

// Affects later Add calls and the work done for unknown aliases; accounts already held keep the
// count they were hashed with. Zero becomes 1.
void HubAccounts::SetIterations(std::uint32_t iterations) {
    m_Iterations = std::clamp<std::uint32_t>(iterations, 1, MaxIterations);
}

// An alias already present gets a new salt and hash. The account is built aside and stored last,
// so a failure leaves the old one in place. The password's length is not checked here; AddToFile
// does that through PasswordFault.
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

// Pending attempts count as if they will fail, so parallel logins cannot overshoot the limit. With
// a limit of 5, 3 fails and 2 pending give Busy, as the pending ones may still succeed; 5 booked
// fails give Limited whatever is pending.
HubAccounts::Result HubAccounts::Locked(std::map<std::string, Fails>& table, const std::map<std::string, int>& pending,
                                        const std::string& key, int limit, std::uint32_t nowMs) {
    int fails = 0;
    if (auto it = table.find(key); it != table.end()) {
        // The window runs from the first fail and later ones do not extend it. Unsigned
        // subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x00000100 is 0x200, or 512
        // ms.
        if (nowMs - it->second.FirstMs >= FailWindowMs)
            table.erase(it);
        else
            fails = it->second.Count;
    }
    if (fails >= limit)
        return Result::Limited;
    auto it = pending.find(key);
    return it != pending.end() && fails + it->second >= limit ? Result::Busy : Result::Ok;
}

void HubAccounts::NoteFail(std::map<std::string, Fails>& table, const std::string& key, std::uint32_t nowMs) {
    // Many guessers must not grow the table without end: the entries whose window is over go.
    if (table.size() >= 4096)
        for (auto it = table.begin(); it != table.end();)
            it = nowMs - it->second.FirstMs >= FailWindowMs ? table.erase(it) : std::next(it);
    // Taken after the sweep, which could otherwise erase the entry this reference points to.
    Fails& fails = table[key];
    if (fails.Count == 0)
        fails.FirstMs = nowMs;
    ++fails.Count;
}

// Entries go when they reach zero, so the table holds only keys with attempts in flight. A key
// that is not there is ignored.
void HubAccounts::Release(std::map<std::string, int>& pending, const std::string& key) {
    auto it = pending.find(key);
    if (it != pending.end() && --it->second <= 0)
        pending.erase(it);
}

HubAccounts::Result HubAccounts::Begin(const std::string& alias, const std::string& address, std::uint32_t nowMs,
                                       Attempt& attempt) {
    attempt = Attempt();
    // Lower case makes "Bob" and "bob" from one address share one fail count, so changing the case
    // wins no extra tries.
    attempt.PairKey = AccountLower(alias) + '\n' + address;
    attempt.Address = address;
    const Result byPair = Locked(m_PairFails, m_PairPending, attempt.PairKey, MaxFailsPerAliasAndAddress, nowMs);
    const Result byAddress = Locked(m_AddressFails, m_AddressPending, address, MaxFailsPerAddress, nowMs);
    // Every login counts against its address's rate, whatever its outcome.
    const Result byRate = Locked(m_AddressLogins, {}, address, m_LoginsPerAddress, nowMs);
    if (byPair == Result::Limited || byAddress == Result::Limited || byRate == Result::Limited)
        return Result::Limited;
    if (byPair == Result::Busy || byAddress == Result::Busy)
        return Result::Busy;
    auto account = m_Accounts.find(alias);
    if (account == m_Accounts.end()) {
        // The same work as for a known alias, so the answer's time does not tell which aliases exist.
        attempt.Iterations = m_Iterations;
        // The sizes matter here: Verify rejects a hash that is not HashBytes long. Known stays
        // false, so no password can pass.
        attempt.Salt.assign(SaltBytes, 0);
        attempt.Hash.assign(HashBytes, 0);
    } else {
        attempt.Known = true;
        attempt.Iterations = account->second.Iterations;
        // Copied, so a Reload or Add while the hash is being worked out does not disturb this
        // attempt.
        attempt.Salt = account->second.Salt;
        attempt.Hash = account->second.Hash;
    }
    // Booked only once all limits have passed: a refused attempt adds nothing to the rate, leaves
    // nothing pending and needs no Finish or Abandon.
    NoteFail(m_AddressLogins, address, nowMs);
    ++m_PairPending[attempt.PairKey];
    ++m_AddressPending[address];
    return Result::Ok;
}

// Reads nothing but its arguments, so it can run on any thread. Known is tested last, after the
// full hash and compare, to keep the time alike for unknown aliases.
bool HubAccounts::Verify(const Attempt& attempt, const std::string& password) {
    unsigned char hash[HashBytes] = {};
    const bool hashed = AccountHash(password, attempt.Salt, attempt.Iterations, hash) &&
                        attempt.Hash.size() == HashBytes;
    // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not
    // show how much of the hash matched.
    const bool same = hashed && CRYPTO_memcmp(hash, attempt.Hash.data(), HashBytes) == 0;
    OPENSSL_cleanse(hash, sizeof(hash));
    return same && attempt.Known;
}

// Frees the pending slots before booking a fail, so one attempt is not counted twice against the
// limit.
HubAccounts::Result HubAccounts::Finish(const Attempt& attempt, bool same, std::uint32_t nowMs) {
    Release(m_PairPending, attempt.PairKey);
    Release(m_AddressPending, attempt.Address);
    if (!attempt.Known || !same) {
        NoteFail(m_PairFails, attempt.PairKey, nowMs);
        NoteFail(m_AddressFails, attempt.Address, nowMs);
        return attempt.Known ? Result::WrongPassword : Result::Unknown;
    }
    // Only the pair's fails are cleared. The address keeps its count, so logging in to one account
    // does not buy fresh guesses at others.
    m_PairFails.erase(attempt.PairKey);
    return Result::Ok;
}

// For an attempt that Begin accepted but that never got an answer, such as one LoginChecks
// refused. No fail is booked, yet the login still counts towards the address's rate.
void HubAccounts::Abandon(const Attempt& attempt) {
    Release(m_PairPending, attempt.PairKey);
    Release(m_AddressPending, attempt.Address);
}

HubAccounts::Result HubAccounts::Check(const std::string& alias, const std::string& password,
                                       const std::string& address, std::uint32_t nowMs) {
    // Busy only while other attempts are in flight, which nobody else runs here: refused alike.
    Attempt attempt;
    if (Begin(alias, address, nowMs, attempt) != Result::Ok)
        return Result::Limited;
    // The hash runs on the calling thread, which waits for all its iterations.
    return Finish(attempt, Verify(attempt, password), nowMs);
}

// Adds to the accounts already held; for a repeated alias the later line wins, though both count
// in the result. A bad line is logged and skipped without stopping the rest.
int HubAccounts::Parse(const std::string& text) {
    int read = 0;
    ForEachHubFileLine(text, [&](const std::string& line, int number) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Empty fields are kept, so "a::b:" gives four fields and the field count stays exact.
        for (;;) {
            const std::size_t colon = line.find(':', from);
            fields.push_back(line.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
        Account account;
        // Eight digits at most keep the number below 100000000, so strtoul cannot overflow. The
        // digit test matters because strtoul would also take leading spaces and a sign.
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

// Merges the file into the present accounts, and returns true even if some lines were skipped.
bool HubAccounts::Load(const std::string& path) {
    std::string text;
    if (!ReadHubFileText(path, MaxFileBytes, "accounts file", text))
        return false;
    Parse(text);
    return true;
}

// Replaces the whole set, so accounts gone from the file are gone here too. An unreadable file
// changes nothing. Only m_Accounts is swapped: fail counts, pending attempts and the iteration
// setting live on.
bool HubAccounts::Reload(const std::string& path) {
    std::string text;
    if (!ReadHubFileText(path, MaxFileBytes, "accounts file", text))
        return false;
    HubAccounts fresh;
    fresh.Parse(text);
    m_Accounts.swap(fresh.m_Accounts);
    return true;
}

// An empty result means the password is acceptable; exactly MaxPasswordBytes still passes.
std::string HubAccounts::PasswordFault(const std::string& password) {
    if (password.empty())
        return "the password is empty";
    if (password.size() > MaxPasswordBytes)
        return "the password is longer than " + std::to_string(MaxPasswordBytes) + " bytes, more than a login carries";
    return std::string();
}

// Reads, changes and writes the file under one lock, so two callers at once cannot lose each
// other's account. On false, why holds the reason.
bool HubAccounts::AddToFile(const std::string& path, const std::string& alias, const std::string& password,
                            std::uint32_t iterations, std::string& why) {
    why = PasswordFault(password);
    if (!why.empty())
        return false;
    if (!AccountAlias(alias)) {
        why = "the alias is empty, too long or holds a colon or a control character";
        return false;
    }
    // A lock file of its own: the accounts file itself is replaced by each write.
    const std::string lockPath = path + ".lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Waits until any other holder lets go. The lock is advisory and binds only those who take it
    // too.
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        if (lock >= 0)
            ::close(lock);
        why = "the accounts file cannot be locked";
        return false;
    }
    HubAccounts accounts;
    accounts.SetIterations(iterations);
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    const bool exists = probe != nullptr;
    if (probe)
        std::fclose(probe);
    // A file that opens but does not load ends the work here; saving would replace its accounts
    // with the new one alone.
    bool good = !exists || accounts.Load(path);
    if (!good)
        why = "the accounts file cannot be read";
    // The alias has already passed the same test, so only the salt or the hash can fail here.
    if (good && !accounts.Add(alias, password)) {
        why = "no random salt could be had";
        good = false;
    }
    if (good && !accounts.Save(path)) {
        why = "the accounts file cannot be written";
        good = false;
    }
    ::flock(lock, LOCK_UN);
    ::close(lock);
    return good;
}

// Writes just what m_Accounts holds, so lines that Parse skipped are not carried over.
bool HubAccounts::Save(const std::string& path) const {
    std::string text = "# alias:iterations:salt:hash (PBKDF2-HMAC-SHA-256)\n";
    for (const auto& [alias, account] : m_Accounts)
        text += alias + ':' + std::to_string(account.Iterations) + ':' + AccountHex(account.Salt) + ':' + AccountHex(account.Hash) +
                '\n';
    if (!WriteHubFileWhole(path, text)) {
        Log("network: the accounts file could not be written\n");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The workers of the login checks

LoginChecks::LoginChecks(int workers)
    : m_Workers(
          workers,
          [](Job& job) {
              const bool same = HubAccounts::Verify(job.Attempt, job.Password);
              // Wiped as soon as the hash is done, since nothing later needs it. The ticket
              // travels with the answer so that the caller can find the attempt to finish.
              OPENSSL_cleanse(job.Password.data(), job.Password.size());
              return Answer{job.Ticket, same};
          },
          QueueLimit, [](Job& job) { OPENSSL_cleanse(job.Password.data(), job.Password.size()); },
          // At the loop's own priority: a check's time is the login's wait, however busy the machine.
          false) {}

// On true the caller's password has been overwritten in place, keeping its length. On false it is
// untouched and the attempt is still pending, so the caller must try again or call Abandon.
bool LoginChecks::Submit(std::uint64_t ticket, const HubAccounts::Attempt& attempt, std::string& password) {
    Job job{ticket, attempt, password};
    if (!m_Workers.Submit(job)) {
        OPENSSL_cleanse(job.Password.data(), job.Password.size());
        return false;
    }
    OPENSSL_cleanse(password.data(), password.size());
    return true;
}

} // namespace engine::net
