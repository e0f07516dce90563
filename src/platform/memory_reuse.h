#pragma once
// A console run converts file after file of about the same size and then ends. By default the C
// library hands each large image buffer to the kernel when it is freed and maps a fresh one for the
// next file, which the kernel must zero page by page, in every worker thread's own arena. Kept in
// one arena and not returned, the buffers of one file serve the next.
void KeepFreedMemoryForReuse();
