/*
 * Builds a column of check boxes from a table of seven switches and moves them between the page
 * and setup_.var. A click on any box sets changed_, which OnInitDialog clears before the base page
 * loads, so a page left unclicked stores nothing.
 */
#include "setup_var_page.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "setup_controls.h"
#include "setup_manager.h"

namespace {

// Each row ties a control id and a text key to one bool of VarSettings; the table's order is the
// order on the page from top to bottom.
constexpr SwitchTable<VarSettings, CSetupVarPage::SWITCHES> kSwitches{{
    {1079, u"var_judgedraw", &VarSettings::judgedraw},
    {1080, u"var_savelog", &VarSettings::uccilog},
    {1081, u"var_movesound", &VarSettings::soundmv},
    {1082, u"var_capsound", &VarSettings::soundcap},
    {1083, u"var_checksound", &VarSettings::soundchk},
    {1085, u"var_autosave", &VarSettings::autosave},
    {1084, u"var_gbmove", &VarSettings::gbmove},
}};

}  // namespace

CSetupVarPage::CSetupVarPage(CSetupManagerEx& setup, QWidget* parent)
    : CVqPropertyPage(TEMPLATE, parent), setup_(setup), switches_(NewSwitchBoxes(kSwitches, this)) {
  auto* layout = new QVBoxLayout(this);
  for (QCheckBox* box : switches_) {
    layout->addWidget(box);
    // clicked is not emitted by setChecked, so loading the switches does not mark the page
    // changed.
    connect(box, &QCheckBox::clicked, this, [this] { changed_ = true; });
  }
  layout->addStretch(1);
}

void CSetupVarPage::OnInitDialog() {
  changed_ = false;
  CVqPropertyPage::OnInitDialog();
  SetSwitchTexts(kSwitches, this);
}

void CSetupVarPage::LoadFromSettings() { LoadSwitches(kSwitches, switches_, setup_.var); }

void CSetupVarPage::SaveToSettings() {
  if (!changed_) return;
  StoreSwitches(kSwitches, switches_, setup_.var);
}
