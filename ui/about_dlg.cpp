/*
 * Builds the about box from a logo, a fixed version line and a flat button styled as an underlined
 * link. A click on the button and a left click on the logo both end in OpenProductSite, which does
 * nothing while the address is empty.
 */
#include "about_dlg.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "lang_text.h"
#include "plain_text.h"
#include "program_paths.h"
#include "qt_path.h"
#include "ui_seams.h"

QString ProductUrl() { return QString::fromUtf8(XQ_PRODUCT_URL); }

CAboutDlg::CAboutDlg(QWidget* parent, const QString& productUrl)
    : QDialog(parent), url_(productUrl), logo_(new CPlainLabel(this)), link_(new QPushButton(this)) {
  setWindowTitle(LangText(u"App", u"about"));

  logo_->setObjectName(QStringLiteral("c1116"));
  logo_->setPixmap(QPixmap(PathToQString(GetLogoImgDir() / "logo.png")));
  logo_->setAlignment(Qt::AlignCenter);
  // The dialog filters the logo's events itself, so that eventFilter sees its mouse releases.
  logo_->installEventFilter(this);

  auto* version = new CPlainLabel(QStringLiteral("UI Version:1.3  AI Version:1.3"), this);
  version->setAlignment(Qt::AlignCenter);

  link_->setObjectName(QStringLiteral("c1115"));
  link_->setFlat(true);
  link_->setText(url_);
  link_->setToolTip(PlainToolTip(LangText(u"App", u"visit_site")));
  link_->setCursor(Qt::PointingHandCursor);
  QFont font = link_->font();
  font.setUnderline(true);
  link_->setFont(font);
  QPalette palette = link_->palette();
  // The button text takes the palette's link colour, which with the underline makes the flat
  // button look like a hyperlink.
  palette.setColor(QPalette::ButtonText, palette.color(QPalette::Link));
  link_->setPalette(palette);
  if (url_.isEmpty()) link_->hide();
  connect(link_, &QPushButton::clicked, this, &CAboutDlg::OpenProductSite);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(logo_);
  layout->addWidget(version);
  layout->addWidget(link_, 0, Qt::AlignHCenter);
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logo_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    OpenProductSite();
    // Returning true consumes the release, so the logo does not handle it as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CAboutDlg::OpenProductSite() {
  if (url_.isEmpty()) return;
  Ui().OpenUrl(QUrl(url_));
}
