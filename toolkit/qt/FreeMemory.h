#pragma once

namespace lumiva {

/// Has every large block of memory (an image, a file's bytes) come from the system and go back to it when
/// freed. The GNU C library otherwise raises that size after the first such block is freed, and keeps the
/// next ones in its heap, where they stay after they are freed. Call it before anything is allocated.
void returnLargeBlocks();

/// Hands the memory that start-up used and freed (the pictures drawn once, the world read, the icon sent
/// to the window system) back to the system, which the allocator otherwise keeps for later use; the idle
/// window then holds only what it uses. Elsewhere than with the GNU C library this does nothing.
void returnFreedMemory();

}  // namespace lumiva
