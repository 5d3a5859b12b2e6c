#include "single_instance.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {
// $XDG_RUNTIME_DIR when it is set, else the temporary folder with the user's id in the name.
QString LockPath() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + "/" + CSingleInstance::NAME + ".lock";
  return QDir::tempPath() + "/" + CSingleInstance::NAME + "-" + QString::number(getuid()) + ".lock";
}
}  // namespace

CSingleInstance::CSingleInstance() : lock_(LockPath()) { lock_.setStaleLockTime(0); }

bool CSingleInstance::Acquire() {
  if (lock_.tryLock(0)) return true;
  return lock_.error() != QLockFile::LockFailedError;
}
