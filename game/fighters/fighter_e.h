// Fighter module E's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::e {
}  // namespace fighters::e
