// The settings sheet: interface, engine, time-limit, opening-book and other pages. Apply and
// OK check the pages, store them in the settings and push every change into the running
// program through the host.
#pragma once

#include "vq_property_sheet.h"

class CSetupEnginePage;
class CSetupManagerEx;
class CSetupOpenbookPage;
class CSetupTimelimitPage;
class CSetupUIPage;
class CSetupVarPage;
class ISettingsHost;

class CSetupPropSheet : public CVqPropertySheet {
  Q_OBJECT

 public:
  // The pages are built and loaded from setup here; the interface page is shown first.
  CSetupPropSheet(ISettingsHost& host, CSetupManagerEx& setup, QWidget* parent = nullptr);

  // Checks the pages, then applies; a failed check applies nothing.
  void OnApplyNow() override;
  // Closes only after the checks passed.
  void OnOK() override;

  CSetupUIPage& UIPage() const { return *ui_; }
  CSetupEnginePage& EnginePage() const { return *engine_; }
  CSetupTimelimitPage& TimelimitPage() const { return *timelimit_; }
  CSetupOpenbookPage& OpenbookPage() const { return *openbook_; }
  CSetupVarPage& VarPage() const { return *var_; }

 protected:
  void ApplyPage1() override;
  void ApplyPage2() override;
  void ApplyPage3() override;
  void ApplyPage4() override;
  void ApplyPage5() override;
  void OnDrawPageHeader(QPainter& painter, int page, const QRect& header) override;

 private:
  bool Validate();

  ISettingsHost& host_;
  CSetupManagerEx& setup_;
  CSetupUIPage* ui_;
  CSetupTimelimitPage* timelimit_;
  CSetupEnginePage* engine_;
  CSetupOpenbookPage* openbook_;
  CSetupVarPage* var_;
};
