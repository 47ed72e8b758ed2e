// SPDX-License-Identifier: MIT
#include "WindowPixels.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWindow>

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "XAtom.h"
#endif

namespace {

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
xcb_connection_t* XConnection()
{
    const auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x ? x->connection() : nullptr;
}

template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

XReply<xcb_get_geometry_reply_t> XGeometry(xcb_connection_t* connection, xcb_window_t window)
{
    return {xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free};
}

// The frame the window manager has put round the window, as it says; none where it says nothing.
QMargins FrameExtents(xcb_connection_t* connection, xcb_window_t window)
{
    const XReply<xcb_get_property_reply_t> extents(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XAtom(connection, "_NET_FRAME_EXTENTS"),
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return {};
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get())); // l, r, t, b
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

// Whether a window manager runs that takes `message`: it lists the messages it takes on the
// root window.
bool WindowManagerTakes(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t message)
{
    const XReply<xcb_get_property_reply_t> supported(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, XAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                                                0, 1024),
                               nullptr),
        &std::free);
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const auto* end = atoms + xcb_get_property_value_length(supported.get()) / sizeof(xcb_atom_t);
    return std::find(atoms, end, message) != end;
}
#endif

} // namespace

QRect WindowPixels(const QWindow* window)
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
    if (xcb_connection_t* connection = XConnection()) {
        const auto id = xcb_window_t(window->winId());
        if (const auto size = XGeometry(connection, id)) {
            const XReply<xcb_translate_coordinates_reply_t> place(
                xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, size->root, 0, 0),
                                                nullptr),
                &std::free);
            if (place)
                return QRect(place->dst_x, place->dst_y, size->width, size->height);
        }
    }
#endif
    const QRect logical = window->geometry();
    const qreal factor = window->devicePixelRatio();
    const QPoint origin = window->screen()->geometry().topLeft();
    return QRect(origin + (logical.topLeft() - origin) * factor, logical.size() * factor);
}

QRect ScreenPixels(const QScreen* screen)
{
    const QRect logical = screen->geometry();
    return QRect(logical.topLeft(), logical.size() * screen->devicePixelRatio());
}

void SetWindowPixels(QWindow* window, const QRect& pixels)
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
    if (xcb_connection_t* connection = XConnection()) {
        // Qt writes the size hints for the window manager at a new factor only when the window
        // next changes; until then they step by the old factor's pixels, and the window manager
        // rounds the size asked for to them (273 pixels to 272 after a factor of 2). Changing the
        // increment and back makes Qt write them now.
        const QSize increment = window->sizeIncrement();
        window->setSizeIncrement(increment + QSize(1, 1));
        window->setSizeIncrement(increment);
        const auto id = xcb_window_t(window->winId());
        const xcb_atom_t moveAndSize = XAtom(connection, "_NET_MOVERESIZE_WINDOW");
        const std::uint32_t values[] = {std::uint32_t(pixels.x()), std::uint32_t(pixels.y()),
                                        std::uint32_t(pixels.width()), std::uint32_t(pixels.height())};
        const auto geometry = XGeometry(connection, id);
        if (!geometry)
            return; // no longer on the server
        if (pixels.topLeft() == WindowPixels(window).topLeft()) {
            xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values + 2);
        } else if (WindowManagerTakes(connection, geometry->root, moveAndSize)) {
            // Moved by the window manager, which frames the window: asked of it by the frame's
            // place, as window managers place windows (openbox, once asked by the client area's
            // place, moves the window by its frame's size when it is next resized by hand).
            const QMargins frame = FrameExtents(connection, id);
            constexpr std::uint32_t kPlaceAndSize = 0xf << 8, kFromAnApplication = 1 << 12;
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = id;
            message.type = moveAndSize;
            message.data.data32[0] = XCB_GRAVITY_NORTH_WEST | kPlaceAndSize | kFromAnApplication;
            message.data.data32[1] = std::uint32_t(pixels.x() - frame.left());
            message.data.data32[2] = std::uint32_t(pixels.y() - frame.top());
            std::copy(values + 2, values + 4, message.data.data32 + 3);
            xcb_send_event(connection, 0, geometry->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&message));
        } else {
            // Nothing frames it: the client area is the window.
            xcb_configure_window(connection, id,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
        }
        xcb_flush(connection);
        return;
    }
#endif
    const qreal factor = window->devicePixelRatio();
    const QPoint origin = window->screen()->geometry().topLeft();
    window->setGeometry(QRect(origin + (pixels.topLeft() - origin) / factor, pixels.size() / factor));
}
