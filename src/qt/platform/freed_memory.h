#pragma once

namespace tessalin::qt {

// Gives the heap's wholly free pages back to the system. The C library returns by itself only free memory at
// the top of the heap, so what a burst of work freed below something still in use stays resident for as long
// as the program runs.
void returnFreedMemory();

}  // namespace tessalin::qt
