/*
 * Hashes passwords with Argon2 and checks them against stored text that carries its own cost, salt
 * and hash. Hash and Verify each lease a block of work memory from a bounded pool, and the lease
 * publishes it in a thread-local that Argon2's allocation callback reads. Decode is the strict
 * reader of the text, shared by Verify and NeedsRehash, and its limits match the range the
 * constructor clamps settings to. A lease must therefore surround each Compute call, on the same
 * thread.
 */
#include "platform/cloud/PasswordHasher.h"

#include <argon2.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace sk {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr std::uint32_t kVersion = ARGON2_VERSION_13;
// A stored text asking for more than this is refused rather than tried.
constexpr std::uint32_t kMaxMemoryKiB = 4u * 1024u * 1024u;
// Also the upper clamp for opsLimit in the constructor, so Decode never refuses the cost of a text
// that Hash wrote.
constexpr std::uint32_t kMaxPasses = 1024;
constexpr std::uint32_t kMaxLanes = 16;

bool SodiumReady() {
    // sodium_init returns 1 when the library was already initialised, so only a negative result is
    // a failure. The static runs it once, even with several threads arriving together.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The work memory the calling thread hashes in; the library asks for it through the callbacks
// below, which take no context of their own.
struct ThreadArea {
    // Borrowed from the current Lease, which owns the block; only oneOff is owned by this struct.
    std::uint8_t* memory = nullptr;
    std::size_t size = 0;
    std::unique_ptr<std::uint8_t[]> oneOff;  // a stored hash that needs more than the area
};
thread_local ThreadArea tArea;

int AllocateWorkMemory(std::uint8_t** memory, std::size_t bytes) {
    // Hashes at the configured cost fit the leased area. A stored text with a higher memory cost
    // gets a block of its own, as does a thread whose lease came up empty.
    if (tArea.memory && bytes <= tArea.size) {
        *memory = tArea.memory;
        return ARGON2_OK;
    }
    // A plain new would throw through the C library; nothrow turns exhaustion into an error code
    // that Argon2 can return.
    tArea.oneOff.reset(new (std::nothrow) std::uint8_t[bytes]);
    *memory = tArea.oneOff.get();
    return *memory ? ARGON2_OK : ARGON2_MEMORY_ALLOCATION_ERROR;
}

void ReleaseWorkMemory(std::uint8_t* memory, std::size_t) {
    // A leased area is left alone here, since its Lease hands it back to the pool.
    if (memory == tArea.oneOff.get())
        tArea.oneOff.reset();
}

// A hash text taken apart.
struct Decoded {
    argon2_type type = Argon2_id;
    std::uint32_t memoryKiB = 0;
    std::uint32_t passes = 0;
    std::uint32_t lanes = 0;
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash;
};

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    // On a mismatch the text is not advanced, which lets Decode try one prefix after another. Text
    // shorter than the prefix simply compares unequal.
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool TakeNumber(std::string_view& text, std::uint32_t max, std::uint32_t& out) {
    if (text.empty() || text[0] < '1' || text[0] > '9')
        return false;  // no sign, no leading zero: one spelling per value
    // From "65536,t=2" this reads 65536 and leaves ",t=2". A value too big for 32 bits is reported
    // as an error, not wrapped.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc() || out > max)
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Standard Base64 without padding, the whole piece and nothing else.
bool TakeBase64(std::string_view piece, std::size_t minBytes, std::size_t maxBytes,
                std::vector<std::uint8_t>& out) {
    out.assign(maxBytes, 0);
    std::size_t length = 0;
    const char* end = nullptr;
    // Because an end pointer is passed, decoding can stop at a foreign character and still return
    // success; comparing end with the end of the piece rejects such trailing text. A piece that
    // decodes to more than maxBytes fails as well.
    if (sodium_base642bin(out.data(), out.size(), piece.data(), piece.size(), nullptr, &length,
                          &end, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        end != piece.data() + piece.size() || length < minBytes)
        return false;
    out.resize(length);
    return true;
}

std::optional<Decoded> Decode(std::string_view text) {
    Decoded out;
    if (TakePrefix(text, "$argon2id$"))
        out.type = Argon2_id;
    else if (TakePrefix(text, "$argon2i$"))
        out.type = Argon2_i;
    else
        return std::nullopt;
    // Accepts exactly one order of fields, and only version 19, the decimal form of the version
    // that Compute uses.
    if (!TakePrefix(text, "v=19$m=") || !TakeNumber(text, kMaxMemoryKiB, out.memoryKiB) ||
        !TakePrefix(text, ",t=") || !TakeNumber(text, kMaxPasses, out.passes) ||
        !TakePrefix(text, ",p=") || !TakeNumber(text, kMaxLanes, out.lanes) ||
        !TakePrefix(text, "$"))
        return std::nullopt;
    // A further '$' after this one lands in the hash piece, where it is no Base64 character and
    // fails the decoding.
    const std::size_t split = text.find('$');
    if (split == std::string_view::npos ||
        !TakeBase64(text.substr(0, split), ARGON2_MIN_SALT_LENGTH, 64, out.salt) ||
        !TakeBase64(text.substr(split + 1), ARGON2_MIN_OUTLEN, 64, out.hash))
        return std::nullopt;
    return out;
}

std::string Base64(const std::uint8_t* data, std::size_t size) {
    // The macro's length includes the terminating zero, which the resize below cuts off: 16 bytes
    // become 22 characters, 32 bytes become 43.
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL_NO_PADDING),
                    '\0');
    sodium_bin2base64(out.data(), out.size(), data, size,
                      sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    out.resize(out.find('\0'));
    return out;
}

// One Argon2 computation into `out` (its size is the hash length), in the calling thread's area.
bool Compute(argon2_type type, std::uint32_t passes, std::uint32_t memoryKiB, std::uint32_t lanes,
             std::string_view password, const std::vector<std::uint8_t>& salt,
             std::vector<std::uint8_t>& out) {
    argon2_context context{};
    context.out = out.data();
    context.outlen = static_cast<std::uint32_t>(out.size());
    // The library neither keeps nor changes the password (no clearing flags are set).
    context.pwd = reinterpret_cast<std::uint8_t*>(const_cast<char*>(password.data()));
    context.pwdlen = static_cast<std::uint32_t>(password.size());
    context.salt = const_cast<std::uint8_t*>(salt.data());
    context.saltlen = static_cast<std::uint32_t>(salt.size());
    context.t_cost = passes;
    context.m_cost = memoryKiB;
    // The lane count is part of the hash result, while the thread count is not, so a text with p=4
    // still verifies on one thread.
    context.lanes = lanes;
    context.threads = 1;  // the caller's thread alone: parallelism comes from the workers
    context.version = kVersion;
    context.allocate_cbk = AllocateWorkMemory;
    context.free_cbk = ReleaseWorkMemory;
    context.flags = ARGON2_DEFAULT_FLAGS;
    return argon2_ctx(&context, type) == ARGON2_OK;
}

}  // namespace

// Work memory for `count` hashes at once, made when first needed and kept. A lease puts one in
// the calling thread's hands for the length of a hash.
class PasswordHasher::WorkAreas {
public:
    WorkAreas(std::size_t bytes, unsigned count) : bytes_(bytes), count_(count) {}

    class Lease {
    public:
        Lease(WorkAreas& owner, std::unique_ptr<std::uint8_t[]> area)
            : owner_(owner), area_(std::move(area)) {
            // After a failed allocation area_ is null and the size 0, so AllocateWorkMemory falls
            // back to a one-off block.
            tArea.memory = area_.get();
            tArea.size = area_ ? owner_.bytes_ : 0;
        }
        ~Lease() {
            // Cleared before the area goes back, since another thread may take it at once and this
            // one must no longer point to it.
            tArea = ThreadArea{};
            owner_.Return(std::move(area_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

    private:
        WorkAreas& owner_;
        std::unique_ptr<std::uint8_t[]> area_;
    };

    // Waits while every area is in use.
    std::unique_ptr<std::uint8_t[]> Take() {
        std::unique_lock lock(mutex_);
        // Wakes for a returned area or for room to make a new one; the second also happens when an
        // allocation failed and gave up its place.
        returned_.wait(lock, [&] { return !free_.empty() || made_ < count_; });
        if (!free_.empty()) {
            auto area = std::move(free_.back());
            free_.pop_back();
            return area;
        }
        // The place is claimed before unlocking, so the slow allocation runs without the lock and
        // the total still cannot pass count_.
        ++made_;
        lock.unlock();
        std::unique_ptr<std::uint8_t[]> area(new (std::nothrow) std::uint8_t[bytes_]);
        if (!area) {
            std::lock_guard undo(mutex_);
            --made_;
        }
        return area;  // empty when out of memory: the hash then fails
    }

private:
    void Return(std::unique_ptr<std::uint8_t[]> area) {
        {
            std::lock_guard lock(mutex_);
            if (area)
                free_.push_back(std::move(area));
        }
        // Signalled even for an empty area: Take has lowered made_ by then, and a waiter can try
        // an allocation of its own.
        returned_.notify_one();
    }

    const std::size_t bytes_;
    const unsigned count_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<std::uint8_t[]>> free_;
    // Areas that exist or are being allocated, whether free or leased; stays between 0 and count_.
    unsigned made_ = 0;
};

PasswordHasher::PasswordHasher(PasswordHashSettings settings) : settings_(settings) {
    settings_.opsLimit = std::clamp<unsigned long long>(settings_.opsLimit,
                                                        PasswordHashSettings::kMinOps, kMaxPasses);
    settings_.memoryBytes =
        std::clamp<std::size_t>(settings_.memoryBytes, PasswordHashSettings::kMinMemoryBytes,
                                std::size_t{kMaxMemoryKiB} * 1024u);
    // hardware_concurrency may return 0 when the number is unknown, and a pool of 0 areas would
    // make Take wait forever.
    if (settings_.parallel == 0)
        settings_.parallel = std::max(1u, std::thread::hardware_concurrency());
    // Rounded down to whole KiB, the unit of Argon2's memory cost: 20,000,000 bytes give 19,531
    // KiB, an area of 19,999,744 bytes.
    areas_ = std::make_unique<WorkAreas>(settings_.memoryBytes / 1024u * 1024u, settings_.parallel);
}

PasswordHasher::~PasswordHasher() = default;

std::optional<std::string> PasswordHasher::Hash(std::string_view password) const {
    if (!SodiumReady() || password.size() > ARGON2_MAX_PWD_LENGTH)
        return std::nullopt;
    std::vector<std::uint8_t> salt(kSaltBytes);
    // A fresh salt for each call, so hashing the same password twice gives two different texts.
    randombytes_buf(salt.data(), salt.size());
    std::vector<std::uint8_t> hash(kHashBytes);
    const auto passes = static_cast<std::uint32_t>(settings_.opsLimit);
    const auto memoryKiB = static_cast<std::uint32_t>(settings_.memoryBytes / 1024u);
    {
        // The inner scope ends the lease before the text is built, and the early return gives the
        // area back too.
        WorkAreas::Lease lease(*areas_, areas_->Take());
        if (!Compute(Argon2_id, passes, memoryKiB, 1, password, salt, hash))
            return std::nullopt;
    }
    return "$argon2id$v=19$m=" + std::to_string(memoryKiB) + ",t=" + std::to_string(passes) +
           ",p=1$" + Base64(salt.data(), salt.size()) + "$" + Base64(hash.data(), hash.size());
}

bool PasswordHasher::Verify(std::string_view hash, std::string_view password) const {
    // Decoded before an area is taken, so malformed text is refused without waiting for the pool.
    auto decoded = Decode(hash);
    if (!decoded || !SodiumReady() || password.size() > ARGON2_MAX_PWD_LENGTH)
        return false;
    std::vector<std::uint8_t> computed(decoded->hash.size());
    {
        WorkAreas::Lease lease(*areas_, areas_->Take());
        // Uses the costs from the stored text, not the current settings, so older hashes still
        // verify after a change of settings.
        if (!Compute(decoded->type, decoded->passes, decoded->memoryKiB, decoded->lanes, password,
                     decoded->salt, computed))
            return false;
    }
    // Compares in constant time, so the duration does not show how many leading bytes agree.
    return sodium_memcmp(computed.data(), decoded->hash.data(), computed.size()) == 0;
}

bool PasswordHasher::NeedsRehash(std::string_view hash) const {
    auto decoded = Decode(hash);
    // Text that cannot be decoded counts as needing a rehash. An argon2i text verifies but is
    // reported here, as is one with m=19456 when the setting is 64 MiB. No hash is computed.
    return !decoded || decoded->type != Argon2_id || decoded->lanes != 1 ||
           decoded->passes != settings_.opsLimit ||
           decoded->memoryKiB != settings_.memoryBytes / 1024u ||
           decoded->salt.size() != kSaltBytes || decoded->hash.size() != kHashBytes;
}

}  // namespace sk
