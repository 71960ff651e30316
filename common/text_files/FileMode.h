// How a File is opened. The values are the ones stored and passed around
// as integers; any value other than the first three opens for reading and
// writing.
#pragma once

namespace tess {

enum class FileMode : int {
    Read = 0,       // read; the file must exist
    Write = 1,      // write; created, or truncated when it exists
    Append = 2,     // write; opened or created, positioned at the end
    ReadWrite = 3,  // read and write; opened or created
};

}  // namespace tess
