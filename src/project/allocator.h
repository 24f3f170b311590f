#pragma once

namespace plovix::project {

/// Sets the C library to hand every block of 4 MB or more straight back to the system when it
/// is freed, for the whole process; called once at start.
///
/// By default the library raises that bound to the size of each large block freed, up to
/// 32 MB: once a large file was read, the next blocks of a few megabytes stay in the heap,
/// and opening a file of many small records then peaks at half again the memory.
void return_large_blocks();

}  // namespace plovix::project
