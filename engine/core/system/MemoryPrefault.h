#pragma once
// Asking the system for the pages of memory about to be written, all at once.
//
// The first write to a fresh page of memory traps into the kernel, which then maps a zeroed
// page; on a virtual machine that trap is most of what a fresh page costs. A structure that
// will write a whole range soon can have its pages mapped in one call instead, at about half
// the cost a page. Where the system offers no such call nothing happens, and the pages are
// mapped by their first writes as usual.
//
// A large range can also be offered large pages (2 MB on x86-64 Linux): each is mapped, and
// zeroed, in one trap instead of 512, which costs a small part of what its small pages would.

#include <cstddef>

namespace engine {

// Maps the pages that lie wholly inside [begin, begin + bytes) for writing, keeping what they
// hold. Memory that is not mapped, or a system without the call, is left as it is.
void prefaultForWriting(void* begin, std::size_t bytes);

// Asks that the pages wholly inside [begin, begin + bytes) be mapped as large pages where the
// system can; what the memory holds is kept. Only large pages that lie wholly inside the range
// are used, so no memory beyond it is taken. Nothing happens where the system has no such advice.
void adviseLargePages(void* begin, std::size_t bytes);

} // namespace engine
