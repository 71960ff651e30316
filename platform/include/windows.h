// The platform's public interface, as the system's code includes it. Each
// area has its own header under win/; this one brings them all in.
#pragma once

#include "win/types.h"
#include "win/base.h"
#include "win/sync.h"
#include "win/user.h"
#include "win/gdi.h"
#include "win/imaging.h"
#include "win/shell.h"
#include "win/cursor.h"
#include "win/com.h"
#include "win/sip.h"
#include "win/aygshell.h"
#include "win/imm.h"
#include "win/menus.h"
#include "win/clipboard.h"
