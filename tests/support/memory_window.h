#pragma once
// A whole window of in-memory controls, wired as a real window wires its widgets.

#include "support/memory_controls.h"
#include "window/window_controls.h"

namespace velgarin {

// A whole window's worth of in-memory controls.
class MemoryWindow {
  public:
    MemoryWindow();
    // Every control's items, texts and selections, copied: a window filled once from the
    // catalogue serves many tests and fuzz inputs.
    MemoryWindow(const MemoryWindow& other);
    MemoryWindow& operator=(const MemoryWindow&) = delete;

    const WindowControls& controls() const { return controls_; }

    MemoryListBox generals, skills, skill_pool, team, team_pool, office, office_pool, weapon_pool;
    MemoryEditBox general_count, level, skill_count, team_count, office_count, gold, training,
        talent_cap, weapon_kinds, save_path;
    std::array<MemoryEditBox, kBonusCount> bonuses;
    std::array<MemoryComboBox, kEquipmentKinds> equipment;
    MemoryLabel shown_general_name;
    MemoryReportList weapon_stock;
    ScriptedFileDialog open_dialog;
    ScriptedFileDialog general_file_dialog;

  private:
    void wire();

    WindowControls controls_;
};

}  // namespace velgarin
