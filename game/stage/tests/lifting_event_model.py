#!/usr/bin/env python3
"""A model of stage 3's lifting event object and its edge-line marker, frame
by frame, written from their descriptions and those of the routines they
call (the position restore, the height motion, the simple animation step,
the display registration). It plays one scenario of inputs (enemies
registered, a screen-wide attack, players' buttons, the camera) and writes,
as a C++ include file, the scripts it assumed, the inputs of each frame and
what each frame leaves: the event object's state, height, scale bytes,
counter, draw kind and x, the edge-line globals, stage_event_flags bit 7,
the sound codes queued and the number of objects put on the display list.

Usage: lifting_event_model.py OUTPUT
"""

import sys

# The simple_anim_scripts: (duration, flag byte, dx, dh, sprite id) frames.
SCRIPTS = {
    0x06BD30: [(4, 0, 0, 0, 2940)],                      # the event object at start
    0x06BD38: [(6, 0x40, 0, 0, 2941)],                   # the marker
    0x06BD40: [(5, 0, 0, 0, 2942)],                      # flying off
    0x06BD48: [(7, 0, 0, 0, 2943)],                      # back from out of sight
    0x06BD50: [(3, 0, 0, 0, 2944), (2, 0, 1, 0, 2945), (4, 0, 0, 1, 2946), (2, 0, 0, 0, 2947)],
    0x06BD6A: [(3, 0, 0, 0, 2948), (2, 0, 0, 1, 2949), (3, 0, 0, 0, 2950), (2, 0, 0, 1, 2951),
               (4, 0, 0, 0, 2948)],
}
CAMERA_Y = 0x1060
START_CAMERA = 0x1AC0


def s16(v):
    v &= 0xFFFF
    return v - 0x10000 if v & 0x8000 else v


def s8(v):
    v &= 0xFF
    return v - 0x100 if v & 0x80 else v


class Obj:
    def __init__(self):
        self.flags = 0
        self.x = self.depth = 0        # integer halves
        self.height = 0                # 16.16
        self.saved = [0, 0, 0]
        self.zoom = [0, 0]             # bytes +28, +29
        self.counter = 0               # +57
        self.timer = self.index = 0
        self.state = 0
        self.vel_height = 0
        self.draw_kind = 0
        self.anim = 0
        self.screen = (0, 0)

    @property
    def h(self):
        return (self.height >> 16) & 0xFFFF

    def set_h(self, v):
        self.height = ((v & 0xFFFF) << 16) | (self.height & 0xFFFF)


class World:
    def __init__(self):
        self.camera_x = START_CAMERA
        self.fraction = 0
        self.enemies = 0
        self.attack = 0
        self.active = [0, 0, 0, 0]
        self.pressed = [0, 0, 0, 0]
        self.edge = {"x": 0, "base": 0, "div": 0, "mul": 0, "mode": 0x5A}
        self.event_flags = 0x80
        self.sounds = []
        self.shown = 0


def restore(o):
    o.x, o.depth = o.saved[0], o.saved[1]
    o.set_h(o.saved[2])


def move_height(o):
    o.height = (o.height + (s16(o.vel_height) << 8)) & 0xFFFFFFFF


def step(o):
    o.saved = [o.x, o.depth, o.h]
    frames = SCRIPTS[o.anim]
    o.timer = (o.timer - 1) & 0xFF
    if o.timer == 0:
        o.index += 1
        if o.index >= len(frames):
            o.index = 0
        o.timer = frames[o.index][0]
    duration, flag, dx, dh, sprite = frames[o.index]
    o.flags = (o.flags & 0xFF00) | (o.flags & 0x3F) | flag
    o.x = (o.x + dx) & 0xFFFF
    o.set_h(o.h + dh)


def register(w, o, clip):
    sx = s16(o.x - w.camera_x)
    sy = s16(o.depth - CAMERA_Y + o.h - 4096)
    o.screen = (sx, sy)
    if not clip or (-96 <= sy < 320 and -64 <= sx < 384):
        w.shown += 1


def follow(w, m, e):
    m.depth = e.depth
    m.saved[1] = e.depth
    m.set_h(e.h)
    m.saved[2] = e.h
    r0 = (155 * m.zoom[1]) >> 6
    m.x = (e.x - r0) & 0xFFFF
    m.saved[0] = m.x
    w.edge["div"] = r0 & 0xFFFF
    w.edge["mul"] = ((176 * m.zoom[0]) >> 6) & 0xFFFF


def marker_frame(w, m, e):
    if e.state > 2:
        m.flags = 0
        return
    restore(m)
    follow(w, m, e)
    m.zoom = list(e.zoom)
    step(m)
    register(w, m, True)
    w.edge["x"], w.edge["base"] = m.screen[0] & 0xFFFF, m.screen[1] & 0xFFFF


def tail_a(w, e):
    restore(e)
    move_height(e)
    step(e)
    register(w, e, False)


def tail_b(w, e):
    restore(e)
    move_height(e)
    e.x = (w.camera_x + 160) & 0xFFFF
    step(e)
    register(w, e, True)


def enter_leave(w, e):
    e.state, e.anim, e.index, e.timer, e.vel_height = 7, 0x06BD6A, 0, 1, 0
    w.sounds.append(236)
    tail_b(w, e)


def hover(w, e):
    if (w.fraction << 16 | w.camera_x) == 0x1FFF:
        return enter_leave(w, e)
    r0 = 0
    for p in range(4):
        if w.active[p] & 0x40:
            r0 |= w.pressed[p]
    if r0 & 0x10:
        e.state, e.anim, e.timer = 6, 0x06BD50, 1
        w.sounds.append(234)
    tail_b(w, e)


def fly(w, e):
    if e.screen[1] <= -64:
        e.flags = 0
        return
    restore(e)
    e.vel_height = (e.vel_height - 32) & 0xFFFF
    move_height(e)
    step(e)
    register(w, e, True)


def event_frame(w, e):
    if w.attack:
        return register(w, e, True)
    if w.enemies:
        return
    s = e.state
    if s == 0:
        e.counter -= 1
        if e.counter != 32:
            if e.counter & 3:
                e.zoom = [(e.zoom[0] + 1) & 0xFF, (e.zoom[1] - 1) & 0xFF]
            return tail_a(w, e)
        e.vel_height, e.state, s = 0xF880, 1, 1
    if s == 1:
        e.counter -= 1
        if e.counter != 0:
            e.zoom = [(e.zoom[0] + 1) & 0xFF, (e.zoom[1] - 1) & 0xFF]
            return tail_a(w, e)
        e.state, s = 2, 2
    if s == 2:
        if s16(e.h) > 0x0F40:
            return tail_a(w, e)
        e.state, e.timer, s = 3, 20, 3
        w.edge["mode"] = 1
    if s == 3:
        e.timer = (e.timer - 1) & 0xFF
        if e.timer != 0:
            return
        e.draw_kind, e.index, e.timer, e.state = 0, 0, 1, 4
        e.set_h(0x0F40)
        e.vel_height, e.anim, s = 1024, 0x06BD48, 4
    if s == 4:
        if s16(e.h) < 0x0F70:
            e.vel_height = (e.vel_height - 32) & 0xFFFF
            return tail_a(w, e)
        w.event_flags &= 0x7F
        e.x = (w.camera_x + 160) & 0xFFFF
        e.saved = [e.x, e.depth, e.h]
        e.vel_height = 32
        return hover(w, e)
    if s == 5:
        return hover(w, e)
    if s == 6:
        if (w.fraction << 16 | w.camera_x) == 0x1FFF:
            return enter_leave(w, e)
        if e.index == 0 and e.timer == 1:
            e.state, e.anim = 5, 0x06BD48
        return tail_b(w, e)
    if s == 7:
        if e.timer == 1:
            if e.index == 0:
                e.state, e.anim, e.vel_height = 8, 0x06BD40, 0xFB00
                w.edge["mode"] = 2
                w.sounds += [203, 167]
                return fly(w, e)
            if not e.index & 1:
                w.sounds.append(236)
        return tail_b(w, e)
    if s == 8:
        return fly(w, e)
    raise ValueError(s)


def setup(w):
    """The set-up at 0x06B930 with a free record for the marker after it."""
    e, m = Obj(), Obj()
    e.flags, e.draw_kind, e.timer, e.index, e.state = 0x8010, 5, 1, 0, 0
    e.x, e.depth = (w.camera_x + 160) & 0xFFFF, 0x1120
    e.set_h(0x10E0)
    e.saved = [e.x, e.depth, e.h]
    e.zoom, e.counter, e.vel_height, e.anim = [32, 96], 80, 0xFC40, 0x06BD30
    w.edge["mode"] = 0
    m.flags, m.draw_kind, m.timer, m.index, m.zoom = 0x8040, 5, 1, 0, [64, 96]
    follow(w, m, e)
    m.anim, m.index, m.timer = 0x06BD38, 0, 1
    register(w, m, True)
    w.edge["x"], w.edge["base"] = m.screen[0] & 0xFFFF, m.screen[1] & 0xFFFF
    w.sounds.append(231)
    return e, m


def main():
    w = World()
    e, m = setup(w)
    rows = []
    seen = {}        # the first frame of each state
    hover_from = None
    back_to_5 = None
    frame = 0
    while frame < 2000:
        frame += 1
        # This frame's inputs, chosen by what the model shows so far.
        w.enemies = 1 if frame in (5, 6) else 0
        w.attack = 1 if frame == 9 or (seen.get(3) is not None and frame == seen[3] + 2) else 0
        w.active, w.pressed = [0x40, 0x40, 0x40, 0x80], [0, 0, 0, 0]
        if e.state == 4 and s16(e.h) >= 0x0F70 and hover_from is None:
            hover_from = frame
        if hover_from is not None:
            k = frame - hover_from
            if k == 3:
                w.pressed[3] = 0x10                  # a demo player: nothing
            if k == 6:
                w.pressed[1] = w.pressed[2] = 0x10   # two at once: one reaction
            if k == 8:
                w.pressed[0] = 0x10                  # while reacting: nothing
            if back_to_5 is not None and frame == back_to_5 + 3:
                w.pressed[0] = 0x20                  # another button: nothing
            if back_to_5 is not None and back_to_5 + 5 <= frame < back_to_5 + 9:
                w.camera_x += 1                      # the camera moves on
            if back_to_5 is not None and frame >= back_to_5 + 9:
                w.camera_x, w.fraction = 0x1FFF, 0x8000 if frame < back_to_5 + 13 else 0
        inputs = (w.enemies, w.attack, w.camera_x, w.fraction, list(w.active), list(w.pressed))
        w.sounds, w.shown = [], 0
        if e.flags:
            event_frame(w, e)
        if m.flags:
            marker_frame(w, m, e)
        if e.flags and e.state not in seen:
            seen[e.state] = frame
        if e.state == 5 and back_to_5 is None and seen.get(6) is not None:
            back_to_5 = frame
        rows.append((inputs, (e.flags != 0, e.state & 0xFF, e.h, e.height & 0xFFFF, e.zoom[0], e.zoom[1],
                              e.counter & 0xFF, e.draw_kind, e.x, m.flags != 0, w.edge["x"], w.edge["base"],
                              w.edge["div"], w.edge["mul"], w.edge["mode"], w.event_flags & 0x80, list(w.sounds),
                              w.shown)))
        if not e.flags and frame > rows_after_end(rows):
            break
    with open(sys.argv[1], "w") as out:
        out.write("// Written by lifting_event_model.py: the lifting event, frame by frame.\n")
        out.write("const lift_script LIFT_SCRIPTS[] = {\n")
        for address, frames in SCRIPTS.items():
            cells = ", ".join("{%d, 0x%02X, %d, %d, %d}" % f for f in frames)
            out.write("    {0x%06X, {%s}},\n" % (address, cells))
        out.write("};\n")
        out.write("const uint16_t LIFT_CAMERA_Y = 0x%04X, LIFT_START_CAMERA = 0x%04X;\n" % (CAMERA_Y, START_CAMERA))
        out.write("const lift_setup LIFT_SETUP = {0x%04X, 0x%04X, 0x%04X, 0x%04X, 0x%04X};\n" %
                  (e0_x(), SETUP_EDGE[0], SETUP_EDGE[1], SETUP_EDGE[2], SETUP_EDGE[3]))
        out.write("const lift_frame LIFT_FRAMES[] = {\n")
        for (enemies, attack, cam, frac, active, pressed), o in rows:
            sounds = o[16] + [0] * (3 - len(o[16]))
            out.write("    {{%d, %d, 0x%04X, 0x%04X, {%s}, {%s}}, {%d, %d, 0x%04X, 0x%04X, %d, %d, %d, %d, 0x%04X, %d, "
                      "0x%04X, 0x%04X, %d, %d, %d, 0x%02X, %d, {%s}, %d}},\n" %
                      (enemies, attack, cam, frac, ", ".join("0x%02X" % a for a in active),
                       ", ".join("0x%02X" % p for p in pressed), int(o[0]), o[1], o[2], o[3], o[4], o[5], o[6], o[7],
                       o[8], int(o[9]), o[10], o[11], o[12], o[13], o[14], o[15], len(o[16]),
                       ", ".join(str(x) for x in sounds), o[17]))
        out.write("};\n")


def rows_after_end(rows):
    """Two frames more once the event object is gone."""
    for n, (_, o) in enumerate(rows):
        if not o[0]:
            return n + 2
    return 1 << 30


SETUP_EDGE = [0, 0, 0, 0]


def e0_x():
    w = World()
    e, _ = setup(w)
    SETUP_EDGE[:] = [w.edge["x"], w.edge["base"], w.edge["div"], w.edge["mul"]]
    return e.x


if __name__ == "__main__":
    main()
