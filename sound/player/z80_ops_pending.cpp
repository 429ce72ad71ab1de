// The ED, DD, FD and DD CB / FD CB tables are not decoded yet: their
// instructions end right after the prefix fetch.
#include "sound/player/z80_engine.h"

namespace drav::z80_engine {
namespace {

int not_decoded(z80_device &z, int st) { return k_end; }

template <int Op>
struct pick_pending {
    static constexpr handler value = &not_decoded;
};

}  // namespace

constinit const table ed_table = make_table<pick_pending>(std::make_index_sequence<256>{});
constinit const table dd_table = make_table<pick_pending>(std::make_index_sequence<256>{});
constinit const table fd_table = make_table<pick_pending>(std::make_index_sequence<256>{});
constinit const table xycb_table = make_table<pick_pending>(std::make_index_sequence<256>{});

}  // namespace drav::z80_engine
