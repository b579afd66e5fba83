// Counting replacements of operator new and of glibc's malloc family, linked into the benchmark
// programs only. The sanitizers bring their own allocator, so there is nothing to count there.
#include "bench/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both counters only grow; relaxed increments lose no count, but a reader on another thread may
// see one slightly behind.
std::atomic<std::uint64_t> newCount{0};
std::atomic<std::uint64_t> mallocCount{0};
} // namespace

// The two counters are read one after the other, so a snapshot taken while other threads allocate
// may pair them a little apart; subtracting two snapshots gives the calls made between them.
AllocationCount AllocationCount::now() {
    return AllocationCount{newCount.load(std::memory_order_relaxed),
                           mallocCount.load(std::memory_order_relaxed)};
}

#if !defined(__SANITIZE_ADDRESS__) && defined(__GLIBC__)
extern "C" {
// glibc's own entry points: the replacements below forward to them, so that redefining malloc does
// not call itself.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);

// Each of malloc, calloc and realloc counts one call, whatever the size, even a realloc that only
// shrinks a block.
void* malloc(std::size_t size) {
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}
// Nothing is counted on release; free is replaced only so that it goes to the same allocator.
void free(void* block) {
    __libc_free(block);
}
}
#endif

namespace {
// Counts one new, then takes the block from malloc, which under glibc counts it again. A size of 0
// asks for 1 byte, so that a distinct non-null block comes back.
void* countedNew(std::size_t size) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
// Rounding example: size 20 at alignment 16 gives (20 + 15) / 16 * 16 = 32; size 0 gives 0, so one
// alignment's worth is asked for instead.
void* countedAlignedNew(std::size_t size, std::align_val_t align) {
    newCount.fetch_add(1, std::memory_order_relaxed);
    const std::size_t alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* block = std::aligned_alloc(alignment, rounded ? rounded : alignment))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return countedNew(size);
}
void* operator new[](std::size_t size) {
    return countedNew(size);
}
// The nothrow forms turn the bad_alloc of a failed allocation into null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return countedAlignedNew(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return countedAlignedNew(size, align);
}
// Every delete form goes to free, which releases blocks from malloc and from aligned_alloc alike;
// the size and alignment arguments are not needed.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
