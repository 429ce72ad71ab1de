#!/usr/bin/env python3
"""Writes the frames of the sinking figures' chain, as a C++ include file,
from a model of the sequence: the attack's timer (counted once a frame by
the sequence object in slot 124 unless the hold bit is set), the main
figure in slot 125, and the crown, the riser, the mirror figure and the
rising figure in the small-pool records the fixture's layout gives them,
run in slot order as the executor runs them (a record woken or made in a
higher slot runs in the same frame, in a lower one from the next).

Each figure's frame, as the sequence's handlers describe it: the hold test
(all but the crown once it has switched), the saved position restored, its
counter, the height moved by its speed (16.16, the fraction kept), the
signals, then the animation step (the saved position is the integer height
before the frame's displacement is added). The hold frames are chosen in
the chain's phases: sinking, the riser sinking, the crown before and after
its switch, the rise, the reach, the way back.

Usage: sinking_figures_model.py OUTPUT
"""

import sys

# The scripts: (duration, height displacement) per frame, as the synthetic
# set lays them (the test checks the ROM against them).
SCRIPTS = {
    0x11E0C0: [(4, 0), (3, 0), (5, -1)],   # main and mirror figure
    0x11E0D4: [(3, 0), (4, 0), (2, 1)],    # rising figure
    0x11E144: [(4, 0)],                    # riser sinking (anim_script)
    0x11E154: [(3, 0), (5, 0), (4, 0)],    # riser standing
    0x11E178: [(2, 0), (3, -2), (4, 2)],   # riser rising
    0x11E19C: [(3, 0), (2, 0), (4, 0)],    # crown, first cycle
    0x11E1B0: [(4, 0), (3, 0), (5, 0), (2, 0)],  # crown
}
ANIM_SCRIPTS = {0x11E144, 0x11E154, 0x11E178}

# Records: slot 125 the main figure; the small pool's records 0 and 1 hold
# backdrops 2 and 3, record 2 the fixture's one spark, alive at timer 41.
MAIN, CROWN, RISER, MIRROR, RISING = 125, 131, 132, 133, 130

GROUND = 0x1000


def s16(v):
    v &= 0xFFFF
    return v - 0x10000 if v & 0x8000 else v


class Figure:
    def __init__(self, slot):
        self.slot = slot
        self.active = True
        self.handler = 0
        self.saved = 0
        self.height = 0  # integer half
        self.frac = 0
        self.vel = 0
        self.c57 = 0
        self.c58 = 0
        self.anim = 0
        self.index = 0
        self.timer = 0
        self.mirrored = False

    def restore(self):
        self.height = self.saved

    def move(self):
        h = ((self.height << 16) | self.frac) + (s16(self.vel) << 8)
        h &= 0xFFFFFFFF
        self.height, self.frac = h >> 16, h & 0xFFFF

    def step(self):
        self.saved = self.height
        frames = SCRIPTS[self.anim]
        self.timer = (self.timer - 1) & 0xFF
        if self.timer == 0:
            self.index += 1
            if self.index >= len(frames):
                self.index = 0
            self.timer = frames[self.index][0]
        self.height = (self.height + frames[self.index][1]) & 0xFFFF


class Chain:
    def __init__(self):
        self.timer = 0
        self.signals = 0
        self.reach = 0
        self.counts = 0
        self.sounds = []
        self.held = False
        self.objects = {}
        main = Figure(MAIN)
        main.handler = 0x11D675
        main.anim = 0x11E0C0
        main.timer = 1
        main.saved = GROUND
        main.vel = 192
        main.c57 = 60
        self.objects[MAIN] = main
        self.phase = None  # not written before timer 41

    # --- handlers
    def main_figure(self, o):
        if self.timer < 41:
            return
        if self.timer == 41:
            self.phase = 1
            self.sounds.append(188)
            crown = Figure(CROWN)
            crown.handler = 0x11D688
            riser = Figure(RISER)
            riser.handler = 0x11D688
            mirror = Figure(MIRROR)
            mirror.handler = 0x11D75C
            mirror.saved = o.saved
            mirror.anim = o.anim
            mirror.timer = 1
            mirror.mirrored = True
            mirror.vel = 256
            mirror.c57 = 60
            for f in (crown, riser, mirror):
                self.objects[f.slot] = f
        if self.held:
            return
        if self.signals & 0x80:
            self.signals |= 1
            if self.reach < 224:
                self.signals &= ~1
                self.reach += 3
        self.figure(o)

    def count_down(self, o):
        """Back to the saved position, the +57 countdown stepped: true when
        it runs out this frame (the figure then stops)."""
        o.restore()
        if not o.c57:
            return False
        o.c57 -= 1
        if o.c57:
            return False
        o.vel = 0
        return True

    def figure(self, o):
        if self.held:
            return
        if self.count_down(o) and o.mirrored:
            self.wake_riser(o)
        o.move()
        if self.signals & 2:
            o.vel = 0xFE80
            if o.height < GROUND:
                if o.mirrored:
                    o.active = False
                    return
                if self.signals & 4:
                    self.counts = 0
                    self.phase = 0
                    o.active = False
                    return
        o.step()

    def wake_riser(self, mirror):
        self.sounds.append(167)
        r = self.objects[RISER]
        r.handler = 0x11D837
        r.saved = mirror.height
        r.anim = 0x11E144
        r.timer = 1
        r.vel = 1536
        r.c57 = 15

    def riser(self, o):
        if self.held:
            return
        o.restore()
        go_on = True
        if o.c57:
            o.c57 -= 1
            if o.c57:
                go_on = False
            else:
                self.wake_crown(o)
                o.vel = 0
                o.anim = 0x11E154
                o.index = 0
                o.timer = 1
        if go_on and self.signals & 1:
            if not o.c58 & 1:
                o.c58 |= 1
                o.anim = 0x11E178
                o.index = 0
                o.timer = 1
                o.vel = 0xFD80
            if o.height < 0x0FF0:
                self.signals |= 2
                o.active = False
                return
        o.move()
        o.step()

    def wake_crown(self, riser):
        self.counts = 0xFFFF
        self.sounds.append(161)
        c = self.objects[CROWN]
        c.handler = 0x11D916
        c.saved = riser.height
        c.anim = 0x11E19C
        c.timer = 1

    def woken_crown(self, o):
        if self.held:
            return
        if o.index == 0 and o.timer == 2:
            o.handler = 0x11D942
            o.anim = 0x11E1B0
            o.timer = 1
        self.crown(o)

    def crown(self, o):
        o.restore()
        o.c58 += 1
        if o.c58 == 60:
            f = Figure(RISING)
            f.handler = 0x11D9F1
            f.saved = GROUND
            f.anim = 0x11E0D4
            f.timer = 1
            f.vel = 0xFF00
            f.c57 = 70
            self.objects[RISING] = f
        if self.signals & 1:
            o.active = False
            return
        o.step()

    def rising(self, o):
        if self.held:
            return
        if self.count_down(o):
            self.signals |= 0x80
        o.move()
        if self.signals & 2:
            o.vel = 512
            if o.height >= GROUND:
                self.signals |= 4
                o.active = False
                return
        o.step()

    def frame(self, held):
        self.held = held
        if not held:
            self.timer += 1
        slot = 125
        while slot < 255:
            o = self.objects.get(slot)
            if o is not None and o.active:
                {0x11D675: self.main_figure, 0x11D688: lambda o: None, 0x11D75C: self.figure,
                 0x11D837: self.riser, 0x11D916: self.woken_crown, 0x11D942: self.crown,
                 0x11D9F1: self.rising}[o.handler](o)
            slot += 1


def run():
    chain = Chain()
    rows = []
    holds = []
    # Phases in which to hold for a few frames, each once: by a test of the
    # chain's state, the hold starting the frame after it first holds.
    phases = [
        ("sinking", lambda c: c.timer == 70, 4),
        ("riser sinking", lambda c: RISER in c.objects and c.objects[RISER].handler == 0x11D837
         and c.objects[RISER].c57 == 9, 3),
        ("crown before its switch", lambda c: CROWN in c.objects and c.objects[CROWN].handler == 0x11D916, 2),
        ("crown counting", lambda c: CROWN in c.objects and c.objects[CROWN].handler == 0x11D942
         and c.objects[CROWN].c58 == 20, 3),
        ("rising", lambda c: RISING in c.objects and c.objects[RISING].c57 == 30, 2),
        ("reach", lambda c: c.reach == 99, 3),
        ("way back", lambda c: c.signals & 2 and MAIN in c.objects and c.objects[MAIN].vel == 0xFE80, 2),
    ]
    pending = 0
    frame = 0
    while True:
        frame += 1
        held = pending > 0
        if held:
            pending -= 1
            holds.append(frame)
        chain.sounds = []
        chain.frame(held)
        rows.append((frame, chain))
        snapshot = [chain.timer, chain.signals, chain.reach, chain.counts,
                    0xFF if chain.phase is None else chain.phase, int(held), list(chain.sounds)]
        for slot in (MAIN, MIRROR, RISER, CROWN, RISING):
            o = chain.objects.get(slot)
            if o is None:
                snapshot.append((0, 0, 0, 0, 0, 0))
            else:
                snapshot.append((int(o.active), o.handler, o.saved, o.vel & 0xFFFF, o.c57, o.index))
        rows[-1] = snapshot
        if phases and not held and phases[0][1](chain):
            pending = phases[0][2]
            phases.pop(0)
        if not any(o.active for o in chain.objects.values()):
            break
        assert frame < 2000, "the chain does not end"
    assert not phases, "a hold phase was never reached: " + phases[0][0]
    return rows, holds


def main():
    rows, holds = run()
    out = ["// Written by sinking_figures_model.py: the sinking figures' chain, frame by frame.",
           "constexpr uint32_t MODEL_MAIN = %d, MODEL_MIRROR = %d, MODEL_RISER = %d, MODEL_CROWN = %d, "
           "MODEL_RISING = %d;" % (MAIN, MIRROR, RISER, CROWN, RISING),
           "const std::vector<model_script> MODEL_SCRIPTS = {"]
    for address, frames in SCRIPTS.items():
        out.append("    {0x%06X, %s, {%s}}," % (address, "true" if address in ANIM_SCRIPTS else "false",
                                             ", ".join("{%d, %d}" % f for f in frames)))
    out.append("};")
    out.append("const std::vector<model_frame> MODEL_FRAMES = {")
    for r in rows:
        timer, signals, reach, counts, phase, held, sounds = r[:7]
        figs = ", ".join("{%d, 0x%06X, 0x%04X, 0x%04X, %d, %d}" % f for f in r[7:])
        out.append("    {%d, 0x%02X, %d, 0x%04X, 0x%02X, %s, {%s}, {{%s}}}," % (
            timer, signals, reach, counts, phase, "true" if held else "false",
            ", ".join(str(s) for s in sounds), figs))
    out.append("};")
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
