// Desktop seams for Qt tests: message boxes and opened addresses are recorded instead of
// shown, and the boxes answer as the test says. Installed while the object lives.
#pragma once

#include <QString>
#include <QUrl>

#include <vector>

#include "ui_seams.h"

class RecordingUiSeams : public CUiSeams {
 public:
  struct Message {
    QString text;
    QString caption;
    MessageButtons buttons;
  };

  RecordingUiSeams() { SetUiSeams(this); }
  ~RecordingUiSeams() override { SetUiSeams(nullptr); }
  RecordingUiSeams(const RecordingUiSeams&) = delete;
  RecordingUiSeams& operator=(const RecordingUiSeams&) = delete;

  MessageAnswer MessageBox(QWidget*, const QString& text, const QString& caption, MessageButtons buttons) override {
    messages.push_back({text, caption, buttons});
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : answer;
  }
  bool OpenUrl(const QUrl& url) override {
    openedUrls.push_back(url);
    return true;
  }

  MessageAnswer answer = MessageAnswer::Yes;
  std::vector<Message> messages;
  std::vector<QUrl> openedUrls;
};
