#pragma once
// Which writes were made before each received byte reached the link: a byte's stamp is the count
// of those writes, and a reply can answer only writes made before its first byte came. Bytes are
// handed in in the order the line delivered them, maybe long after they reached it: a socket
// holds them until the window's thread reads them, and a worker may write meanwhile. So at every
// write the link notes how many bytes had reached it by then, those handed in and those still
// waiting to be read; a byte is stamped by its place in the stream, whenever it is handed in.
// Not locked: the link holds its lock around every call.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace dsp {

class LArrivalStamps {
public:
    // A write is being made; `waiting` bytes have reached the link and are not handed in yet.
    void MarkWrite(std::size_t waiting) {
        const std::uint64_t at = handedIn_ + waiting;
        if (!writes_.empty() && writes_.back().at == at) {
            ++writes_.back().count;
        } else {
            writes_.push_back({at, 1});
        }
    }
    // The stamp of the next byte handed in (and it is counted as handed in).
    std::uint64_t NextByte() {
        Pass(handedIn_);
        ++handedIn_;
        return before_;
    }
    // Bytes lost before they were handed in, counted for the places of those after them.
    void Skip(std::size_t count) {
        if (count == 0) return;
        Pass(handedIn_ + count - 1);
        handedIn_ += count;
    }

private:
    // Writes noted before the byte at `place` reached the link count for it and every later byte.
    void Pass(std::uint64_t place) {
        while (!writes_.empty() && writes_.front().at <= place) {
            before_ += writes_.front().count;
            writes_.pop_front();
        }
    }

    struct TWrites {
        std::uint64_t at;  // the place in the stream of the first byte that came after them
        std::uint64_t count;
    };
    std::uint64_t handedIn_ = 0;
    std::uint64_t before_ = 0;  // writes made before the next byte reached the link
    std::deque<TWrites> writes_;
};

}  // namespace dsp
