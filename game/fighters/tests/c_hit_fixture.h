// Fixture of fighter module C's hit-request and reaction tests: the hit
// requests' snapshot (hit_requests_fixture.h: counters, speeds, class 0,
// shake and untouchable, four player records with output sentinels of
// their own, the attacker in actor_pool slot 8, the layer-0 scroll, three
// units of stock) over module C's fighter (c_fixture.h), with nothing held
// or pressed, so the stand that reactions end in stands. A request taken
// through fighter_update watched to the state jump; a request's slot or a
// state's handler called as the update calls them; attackers in other
// slots; the stage globals that the requests and the landing read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/fighters/tests/c_fixture.h"
#include "game/fighters/tests/hit_requests_fixture.h"
#include "runtime/kit.h"

namespace fighters_c_test {

using namespace fighters_test::hits;

inline constexpr uint32_t C_END_FRAME_AT = 0x10A4B5;        // fighter_end_frame
inline constexpr uint32_t C_FRAME_TAIL_AT = 0x10A4C1;       // fighter_frame_tail
inline constexpr uint32_t C_STAND_CODE_AT = 0x1089B0;
inline constexpr uint32_t C_REACTION_SETTER = 0x109A0C;     // fighter_set_reaction_state
inline constexpr uint32_t C_DROP_SETTER = 0x109E2C;         // fighter_set_state_and_drop_stock
inline constexpr uint32_t C_STILL_SETTER = 0x10A096;        // fighter_set_state_still
inline constexpr uint32_t C_KNOCK_UP_REQUEST = 0x109D32;    // request 14's routine
inline constexpr uint32_t STOCK_DROP_AT = 0x06527B;
inline constexpr uint32_t C_SENTINEL_STACK = 0x20FEFC;      // r31 with only the call's return address pushed
inline constexpr uint16_t C_PALETTE = 0x40;                 // the fixture's palette id

// Attackers the fixture can lay: player slots 2 and 6 (the fighter is in
// slot 0; an attacker below it needs the fighter elsewhere, see
// fighter_in_slot), actor_pool slot 8 (the snapshot's), slot 40 and
// small-pool slot 130.
inline constexpr uint8_t ATTACKER_SLOTS[] = {2, 6, 8, 40, 130};
inline constexpr uint32_t slot_address(uint8_t slot) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * slot; }

// The zones of sequence steps 2, 8 and 24 (x and depth, lower bounds in,
// upper out) that the landing's zone test knows.
struct zone_box {
    uint8_t step;
    uint16_t x0, x1, depth0, depth1;
};
inline constexpr zone_box ZONES[] = {
    {2, 4848, 5072, 4288, 4320}, {8, 4976, 5296, 4352, 4376}, {24, 4576, 4720, 4328, 4352}};

class CHitTest : public HitRequestsFixture<FighterCTest> {
  protected:
    void SetUp() override;

    // How the last run of take_left(), request() or state_left() ended: it
    // returned, it was left at its watched stop (see take), or it reached
    // a fatal line (code still to come), which ended it there in this
    // process, the line kept.
    // returned: back to the caller with the stack as it was; off: back, but
    // not to the caller or with the stack moved.
    enum class ended { returned, left, fatal, off };
    ended how_ended() const { return how_ended_; }
    const std::string &fatal_line() const { return fatal_line_; }
    // Whether the run went on to target: left at its first tick (watched
    // there with after 0), or ended at its missing code.
    bool reached(uint32_t target) const;

    // A frame through the update, the request posted before, watched to
    // stop (the state jump unless given), run to its end.
    guest_test::call_result take(uint32_t stop = C_STATE_JUMP) { return update(stop); }
    // The same frame left after that many more ticks than the stop's: with
    // 1 at the state jump the trace ends with the slot reached, whatever
    // code follows it.
    void take_left(uint32_t stop = C_STATE_JUMP, unsigned after = 1);
    // The slot the state jump went to.
    uint32_t after_state_jump() const { return after(C_STATE_JUMP); }
    // The same frame in a child process, for runs that reach code still to
    // come: at the end (fatal or not) "state S index I timer T" of the
    // fighter and "at stop" when the watched stop was reached.
    guest_test::fatal_result fatal_take(uint32_t stop = C_STATE_JUMP);

    // A request's slot called with the registers the update gives it (r20
    // the fighter at fighter, r21 its player record), watched and left as
    // take_left() (stop 0: run to its end).
    void request(int number, uint8_t argument, uint8_t damage, uint8_t vitality_left, uint32_t fighter = F,
                 uint32_t stop = 0, unsigned after = 0);
    // A state's slot entered as the update's state jump does (r0 = 3 x
    // state, nothing held or pressed), watched to stop and run to its end.
    guest_test::call_result state_frame(int state, uint32_t stop = C_END_FRAME_AT);
    // The same, left as take_left().
    void state_left(int state, uint32_t stop = C_END_FRAME_AT, unsigned after = 0);
    // A state's slot entered so, run to its end unwatched.
    guest_test::call_result state_call(int state);

    // The attacker laid at slot and named in the fighter's other_slot.
    static void attacker_in(uint8_t slot);
    // The fighter's 320 bytes copied to player slot 2, 4 or 6 (the record
    // there), r20 for request() then being that record.
    static uint32_t fighter_in_slot(uint8_t slot);
    // The fighter at x and depth (and their snapshots), inside or just
    // outside the zone of a sequence step, that step current.
    static void in_zone(uint8_t step, bool inside);
    // The alternate stage mode on (the player has the snapshot's 3 stock).
    static void alternate_mode() { mox_write8(ALTERNATE_STAGE_MODE, 1); }
    // The fighter posed in a state at a frame of a script, flags bits 8 and
    // 9 set as the update leaves them, on the ground or 60 above it.
    static void pose(uint8_t state, uint32_t anim, uint8_t index, uint8_t timer, bool ground = true);
    // The fighter's bytes and halfwords now.
    static uint8_t b(uint32_t offset) { return mox_read8(F + offset); }
    static uint16_t h(uint32_t offset) { return mox_read16(F + offset); }
    // A field of the fighter at the stop.
    uint32_t fighter_at_stop(uint32_t offset, unsigned width) const { return at_stop_value(F + offset, width); }
    // The duration of frame index of a script in ROM.
    static unsigned duration(uint32_t script, unsigned index) { return mox_read8(script + 6 + 6 * index); }
    static unsigned frames_of(uint32_t script) { return mox_read16(script + 4); }

  private:
    void run_left(uint32_t slot, uint32_t stop, unsigned after);
    static void leave_tick(uint64_t when);
    static void on_fatal(const char *line);
    ended how_ended_ = ended::returned;
    std::string fatal_line_;
    uint32_t stop_ = 0;
    unsigned after_ = 0;
    static const CHitTest *watching;
    static void print_take_end();
};

}  // namespace fighters_c_test
