// Share modes across every process of the device. An open file marks what
// it does (reads, writes) and what it forbids others (reading, writing) with
// shared record locks on marker bytes far beyond any real data; a new open
// first checks that its wishes clash with no marker of another open. The
// check and the marking happen under an exclusive flock of the file, so two
// processes opening at once cannot both pass. Record locks belong to the
// open file description, so they are dropped when the handle closes (or its
// process dies) and they clash between two handles of one process too.
#pragma once

#include "win/types.h"

namespace tess::platform {

// Marks `fd` (open for reading) with its access and share mode. False with
// ERROR_SHARING_VIOLATION set when another open forbids this one, or this
// one would forbid what another already does.
bool take_share_markers(int fd, bool reads, bool writes, DWORD share_mode);

}  // namespace tess::platform
