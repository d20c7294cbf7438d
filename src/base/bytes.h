#pragma once
// The buffer a save's image is read into and the view every layer reads it through: a large
// image gets huge pages and is not zeroed first, so filling it costs no more than reading it.

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velgarin {

// Gives a large buffer (a save image) huge pages where the system has them: filling a
// 12 MB image otherwise costs thousands of page faults, more than reading the file.
template <class T>
struct ImageAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // From here one huge page costs less than the small pages' faults, even half empty.
    static constexpr std::size_t kHugeFrom = kHugePage / 8;

    ImageAllocator() = default;
    template <class U>
    ImageAllocator(const ImageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHugeFrom)
            return std::allocator<T>().allocate(n);
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = ::operator new(rounded, std::align_val_t(kHugePage));
#if defined(__linux__)
        ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(memory);
    }
    void deallocate(T* p, std::size_t n) {
        if (n * sizeof(T) < kHugeFrom)
            return std::allocator<T>().deallocate(p, n);
        ::operator delete(p, std::align_val_t(kHugePage));
    }
    // A buffer made to be filled (Bytes(size), then read into) is left as it is rather than
    // zeroed first: zeroing a large image costs as much as reading it. An element given a
    // value (Bytes(n, 0)) still gets it.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ImageAllocator&, const ImageAllocator&) {
        return true;
    }
};

using Bytes = std::vector<std::uint8_t, ImageAllocator<std::uint8_t>>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace velgarin
