/*
 * Reads a window's frame widths from the X server with a blocking round trip per query, yielding
 * nothing whenever a step along the way fails.
 */
#include "widgets/x11_frame.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>

namespace murkfall {

namespace {

// XCB replies are malloc'd and owned by the caller, so they need free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection) {
  static const xcb_atom_t atom = [connection] {
    constexpr char kName[] = "_NET_FRAME_EXTENTS";
    // The length excludes the terminator: sizeof is 19, the name 18.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }();
  return atom;
}

}  // namespace

std::optional<QMargins> x11FrameExtents(const QWindow& window) {
  const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // The handle check must precede winId(), which would otherwise create the native window.
  if (x11 == nullptr || x11->connection() == nullptr || window.handle() == nullptr) return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t atom = frameExtentsAtom(connection);
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Length 4 counts 32-bit units, so at most 16 bytes return.
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  // Guards the four reads below; an absent property has type none and fails here.
  if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) != 16)
    return std::nullopt;
  // left, right, top, bottom
  const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  // QMargins takes left, top, right, bottom, so 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
  return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                  static_cast<int>(value[3]));
}

}  // namespace murkfall
