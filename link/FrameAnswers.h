#pragma once
// Which reply answers which request. The processor answers every frame once, in order; a reply
// is the answer to the frame in flight only when it is the reply that frame gets: its code, and
// where the reply names the block or slot it carries, the number that was asked for. Anything
// else (a late second answer to a frame written twice, a frame the processor sends on its own)
// is no answer and must not release the next frame.
//
// A command whose answer carries nothing is answered by the plain acknowledgement or by the echo
// of its own code: processors differ there, and neither reply can be mistaken for the answer of
// a request that asks for data. Requests of codes this table does not know take any reply.

#include <cstdint>
#include <span>

namespace dsp {

// request and reply are whole frames (DLE STX ... check byte); only their code and first payload
// byte are read.
bool AnswersRequest(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

// Whether one reply could answer both requests: then the protocol cannot tell their answers
// apart (two edits of one code, an edit and a recall both answered by the acknowledgement, two
// requests of the same block). A request of a code the table does not know shares every shape.
bool AnswersOverlap(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace dsp
