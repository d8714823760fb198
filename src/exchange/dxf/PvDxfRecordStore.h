#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// The memory of the import model's records. A drawing brings hundreds of thousands of small
// records that are made while the file is read and all go together with the import, so they
// come from a few large chunks instead of one allocation each. The store hands out memory only:
// whoever makes an object in it also ends its life (PvDxfEntity for its record); the chunks go
// with the store.
class PvDxfRecordStore
{
public:
    PvDxfRecordStore() = default;
    PvDxfRecordStore(const PvDxfRecordStore &) = delete;
    PvDxfRecordStore &operator=(const PvDxfRecordStore &) = delete;

    template<typename T, typename... Args>
    T *make(Args &&...args)
    {
        return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t ChunkSize = 64 * 1024;

    void *allocate(std::size_t size, std::size_t alignment)
    {
        std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(m_next) % alignment) % alignment;
        if (!m_next || padding + size > m_left) {
            // A record larger than a quarter chunk gets a chunk of its own, so that the current
            // one is not left mostly empty.
            const std::size_t chunk = size > ChunkSize / 4 ? size + alignment : ChunkSize;
            m_chunks.emplace_back(new unsigned char[chunk]);
            unsigned char *start = m_chunks.back().get();
            padding = (alignment - reinterpret_cast<std::uintptr_t>(start) % alignment) % alignment;
            if (size > ChunkSize / 4)
                return start + padding;
            m_next = start;
            m_left = chunk;
        }
        void *at = m_next + padding;
        m_next += padding + size;
        m_left -= padding + size;
        return at;
    }

    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    unsigned char *m_next = nullptr;
    std::size_t m_left = 0;
};
