// The YM3438 of the FM kit: our chip model behind the kit's interface.
#include "sound/player/fm_kit.h"

namespace ymfm {

ym3438::ym3438(ymfm_interface &intf) : m_intf(intf), m_fm{} {
    // The model resets itself when initialised; the owner is not told about
    // that reset (it is still being built), only about the one it asks for.
    mox_fm_init(&m_fm);
    m_fm.user = this;
    m_fm.set_timer = on_set_timer;
    m_fm.update_irq = on_update_irq;
    m_fm.set_busy_end = on_set_busy_end;
    m_fm.is_busy = on_is_busy;
    m_intf.m_engine = this;
}

void ym3438::reset() { mox_fm_reset(&m_fm); }

uint8_t ym3438::read(uint32_t offset) { return mox_fm_read(&m_fm, int(offset & 3)); }

void ym3438::write(uint32_t offset, uint8_t data) {
    // The mode register carries the timer controls: the owner sees it first.
    if ((offset & 3) == 1 && m_fm.address == 0x27) {
        m_intf.ymfm_sync_mode_write(data);
        return;
    }
    mox_fm_write(&m_fm, int(offset & 3), data);
}

void ym3438::generate(output_data *output, uint32_t numsamples) {
    for (uint32_t n = 0; n < numsamples; n++) mox_fm_generate(&m_fm, output[n].data);
}

void ym3438::engine_timer_expired(uint32_t tnum) { mox_fm_timer_expired(&m_fm, int(tnum)); }

void ym3438::engine_check_interrupts() {
    const uint8_t irq = (m_fm.status & 3) ? 1 : 0;
    if (irq == m_fm.irq_state) return;
    m_fm.irq_state = irq;
    m_intf.ymfm_update_irq(irq != 0);
}

// Register 0x27 is still latched: the data port write reaches write_mode.
void ym3438::engine_mode_write(uint8_t data) { mox_fm_write(&m_fm, 1, data); }

void ym3438::on_set_timer(void *user, int timer, int32_t clocks) {
    static_cast<ym3438 *>(user)->m_intf.ymfm_set_timer(uint32_t(timer), clocks);
}

void ym3438::on_update_irq(void *user, bool asserted) {
    static_cast<ym3438 *>(user)->m_intf.ymfm_update_irq(asserted);
}

void ym3438::on_set_busy_end(void *user, uint32_t clocks) {
    static_cast<ym3438 *>(user)->m_intf.ymfm_set_busy_end(clocks);
}

bool ym3438::on_is_busy(void *user) { return static_cast<ym3438 *>(user)->m_intf.ymfm_is_busy(); }

}  // namespace ymfm
