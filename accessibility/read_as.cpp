#include "accessibility/read_as.h"

#include <QMetaClassInfo>
#include <QObject>

namespace murkfall {

bool readsAs(const QObject& object, std::string_view kind) {
  const QMetaObject* meta = object.metaObject();
  const int index = meta->indexOfClassInfo(kReadAsKey);
  // A base class's declaration is the base's own.
  if (index < meta->classInfoOffset()) return false;
  return std::string_view(meta->classInfo(index).value()) == kind;
}

}  // namespace murkfall
