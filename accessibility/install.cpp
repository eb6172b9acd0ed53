/*
 * Registers the program's interface factories with Qt and then installs its event hook. Qt asks
 * the factory installed last first, and one that returns null passes the object on to the next,
 * and in the end to Qt's own interfaces.
 */
#include "accessibility/install.h"

#include <QAccessible>

#include "accessibility/compass_marker.h"
#include "accessibility/element_label.h"
#include "accessibility/info_window_accessible.h"
#include "accessibility/line_edit_accessible.h"
#include "accessibility/menu_item_accessible.h"
#include "accessibility/options_window_accessible.h"
#include "accessibility/reader_events.h"
#include "accessibility/spoken_news.h"
#include "accessibility/story_spot.h"

namespace murkfall {

void installAccessibility() {
  // A local static's initializer runs once, even with concurrent first callers, so no factory is
  // registered twice.
  static const bool installed = [] {
    for (const QAccessible::InterfaceFactory factory : {
             &optionsWindowAccessible,
             &switchBoxAccessible,
             &tabPageAccessible,
             &pageStackAccessible,
             &infoWindowAccessible,
             &labelReadWithAnotherAccessible,
             &compassMarkerAccessible,
             &elementLabelAccessible,
             &lineEditAccessible,
             &storySpotAccessible,
             &menuItemAccessible,
             &newsNoticeAccessible,
         })
      QAccessible::installFactory(factory);
    reader_events::install();
    return true;
  }();
  (void)installed;
}

}  // namespace murkfall
