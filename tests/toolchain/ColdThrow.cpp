// An exception thrown and caught in cold code that starts where an empty function starts: GCC
// gives the empty function a frame entry of length zero at the same address, and a linker that
// lets that entry hide main's leaves main without unwind data, so the throw ends in
// std::terminate instead of returning 42. The two lines are the smallest reproduction, kept as
// they were found.
// clang-format off
__attribute__((cold)) void empty() { __builtin_unreachable(); }
__attribute__((cold)) int main() { try { throw 42; } catch (int x) { return x; } }
// clang-format on
