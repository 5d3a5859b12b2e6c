/*
 * Base of every settings page: it is named "p" plus its template id, such as p324, and uses the
 * form font.
 */
#include "vq_property_page.h"

#include "dialog_units.h"

CVqPropertyPage::CVqPropertyPage(int templateId, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("p%1").arg(templateId));
  setFont(FormFont());
}

void CVqPropertyPage::OnInitDialog() {
  // The lists are filled first so that loading can select the stored entries.
  FillChoices();
  LoadFromSettings();
}
