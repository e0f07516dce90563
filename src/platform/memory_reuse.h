#pragma once
// Conversions handle file after file of about the same size. By default the C library hands each
// large image buffer back to the kernel when it is freed and maps a fresh one for the next file,
// which the kernel must zero page by page, in every worker thread's own arena. Kept in one arena and
// not returned, the buffers of one file serve the next; the process holds on to what its largest
// conversion needed until it ends. The first part of the heap is also offered to the kernel for huge
// pages, so that a large image costs one page fault every 2 MB rather than every 4 KB.
void KeepFreedMemoryForReuse();

// Hands every freed buffer the process keeps back to the kernel: before a file that failed for want
// of memory is tried again.
void ReturnFreedMemory();
