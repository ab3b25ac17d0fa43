#pragma once
// The operator new and delete of the Windows test programs of Win32 code, which link
// FreedPageHeap.cpp (add_unit_tests does, for every WINDOWS_ONLY program): each block of
// smallestGuardedBlock bytes or more (of any size while a GuardEveryBlock lives) starts a run of
// pages of its own, and all access to those pages is taken away as the block is deleted, so that
// reading, writing or calling through a deleted object faults, whatever value it would have
// read, and the access-fault check (AccessFaultCheck.h) fails the test.
//
// The latest freedBlocksKept deleted blocks keep their pages without access; the pages of an
// older one get access again and serve new blocks of their size. The bound is the process's
// count of memory maps: Wine maps each change of protection, so every kept block between live
// ones costs two maps, and Linux allows a process 65530 (vm.max_map_count), of which Wine itself
// takes about a thousand.
//
// Not caught: a use of a block deleted longer ago (it reads its old contents, zeros or a newer
// block's data; a call through its table of virtual functions faults only if that was zeroed),
// reads and writes past a block's end within its last page, blocks smaller than
// smallestGuardedBlock allocated while no GuardEveryBlock lives, blocks deleted while a
// BlocksFreedUnguarded lives, and memory the program gets from malloc, the system's heaps or
// over-aligned new.

#include <cstddef>

namespace testsupport {

// Smaller blocks come from malloc: they are most of the blocks a program deletes (strings, nodes,
// small buffers), few objects are as small, and taking access away costs a TLB flush each (the
// skinned forms' window tests took about twice the processor time with every block guarded).
inline constexpr std::size_t smallestGuardedBlock = 64;

inline constexpr std::size_t freedBlocksKept = 16384;

// While one lives, blocks of every size come from the guarded pages, so that a small state,
// function or list read after its owner went faults too. The tables of handlers that delete
// what raised them hold one for each row; the programs that hunt such handlers throughout
// (add_unit_tests' GUARD_SMALL_BLOCKS) hold one from start to end. A block keeps the heap it came
// from, however long the guard lives.
class GuardEveryBlock {
public:
    GuardEveryBlock();
    ~GuardEveryBlock();
    GuardEveryBlock(const GuardEveryBlock&) = delete;
    GuardEveryBlock& operator=(const GuardEveryBlock&) = delete;
};

// While one lives, a block that is deleted keeps its access and serves again at once, even while
// a GuardEveryBlock lives: for the parts of a program that bind no handler that deletes, where
// they only build what a test then deletes (a form, its controls, its skin) or only run the test
// framework. They free a great many blocks, and taking access away from each costs a change of
// the page tables, which a busy virtual machine serialises. A use after free of a block deleted
// in such a part goes unseen. Blocks allocated meanwhile still come from the guarded pages, so
// that one deleted after the scope, by a handler, faults; and a block deleted twice within it
// faults on its second delete.
class BlocksFreedUnguarded {
public:
    BlocksFreedUnguarded();
    ~BlocksFreedUnguarded();
    BlocksFreedUnguarded(const BlocksFreedUnguarded&) = delete;
    BlocksFreedUnguarded& operator=(const BlocksFreedUnguarded&) = delete;
};

namespace detail {
struct EveryBlockGuard {
    const GuardEveryBlock guard;
};
} // namespace detail

// A test fixture whose blocks of every size are guarded, from before its constructor to after its
// destructor: for the suites of a program that hunt handlers deleting what raised them, where
// the objects a test deletes are made by the fixture.
template <class Fixture>
class GuardingEveryBlock : private detail::EveryBlockGuard, public Fixture { };

} // namespace testsupport
