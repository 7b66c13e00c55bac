/*
 * Plays the user in front of an X server: it finds a program's window, reads its properties and
 * pixels, and sends it pointer, button and key input. Queries send one request and block for its
 * reply, and a failed one yields an empty value or 0. Input goes the other way without a reply, so
 * those methods flush the connection themselves. Callers take a window id from findWindow and pass
 * it to the other methods, which share the one connection and the root window found at
 * construction.
 */
#include "XDisplayClient.h"

#include <QList>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// Replies of xcb are allocated with malloc and freed by the caller.
template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes ownership of a reply. A null reply, which is how a failed request shows here, stays null
// and frees nothing, so callers test the pointer before reading it.
template<typename Reply>
ReplyPointer<Reply> owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

} // namespace

XDisplayClient::XDisplayClient(const QString& display)
    : connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
{
    // xcb_connect returns an object even when it fails, so the error state is asked first; the
    // setup data exists only on a working connection. The root is that of the first screen.
    if (isConnected())
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

XDisplayClient::~XDisplayClient()
{
    // A connection that failed must be released this way too, so there is no check.
    xcb_disconnect(connection);
}

bool XDisplayClient::isConnected() const
{
    return xcb_connection_has_error(connection) == 0;
}

// Looks only at direct children of the root, where top-level windows sit when no window manager
// reparents them. Returns 0 when none matches.
uint32_t XDisplayClient::findWindow(const QString& wanted)
{
    if (!isConnected())
        return 0;
    auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attributes = owned(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr));
        // A window may vanish after the tree was read; its null attributes skip it. Testing the
        // map state first also spares hidden windows the title's round trip.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && title(children[i]) == wanted)
            return children[i];
    }
    return 0;
}

QString XDisplayClient::title(uint32_t window)
{
    return textProperty(window, XCB_ATOM_WM_NAME);
}

QString XDisplayClient::windowClass(uint32_t window)
{
    // The instance name, a zero byte, the class name and a zero byte.
    return textProperty(window, XCB_ATOM_WM_CLASS).section(QChar(0), 1, 1);
}

QString XDisplayClient::textProperty(uint32_t window, uint32_t property)
{
    // The length counts 32-bit units, so 256 reads at most 1024 bytes. A property that isn't set
    // gives an empty value.
    auto reply = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!reply)
        return QString();
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

QRect XDisplayClient::geometry(uint32_t window)
{
    auto reply = owned(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!reply)
        return QRect();
    // The geometry reply places the window relative to its parent; translating its corner (0, 0)
    // gives the position on the root.
    auto translated = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    const QPoint origin = translated ? QPoint(translated->dst_x, translated->dst_y) : QPoint();
    return QRect(origin, QSize(reply->width, reply->height));
}

QSize XDisplayClient::iconSize(uint32_t window)
{
    auto reply = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 2),
        nullptr));
    // The property starts with the first icon's width and height, two 32-bit values, hence at
    // least 8 bytes.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 8)
        return QSize();
    const auto* size = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QSize(int(size[0]), int(size[1]));
}

QRgb XDisplayClient::pixel(uint32_t window, int x, int y)
{
    auto reply = owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), 1, 1,
                      ~0u),
        nullptr));
    // A 24-bit visual stores a pixel in 32 bits, blue in the lowest byte.
    if (!reply || xcb_get_image_data_length(reply.get()) < 4)
        return 0;
    uint32_t value = 0;
    std::memcpy(&value, xcb_get_image_data(reply.get()), sizeof value);
    // Drops the unused top byte, so the alpha is 0: compare colours by channel. A failed read also
    // gives 0, the same as black.
    return value & 0xFFFFFFu;
}

void XDisplayClient::movePointer(uint32_t window, int x, int y)
{
    xcb_warp_pointer(connection, XCB_NONE, window, 0, 0, 0, 0, int16_t(x), int16_t(y));
    xcb_flush(connection);
}

void XDisplayClient::click(uint32_t window, int x, int y)
{
    // The button events carry no position and act where the pointer is, so the move must come
    // first.
    movePointer(window, x, y);
    fakeInput(XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1);
    fakeInput(XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1);
}

// Looks up the characters' codes before sending a key, so text with an unmapped character types
// nothing. No Shift is pressed: "Ab" is typed as "ab".
bool XDisplayClient::typeLine(const QString& text)
{
    // Latin-1 characters are their own key symbols; Return is 0xff0d.
    const uint32_t returnSymbol = 0xff0d;
    QList<uint8_t> codes;
    for (const QChar c : text) {
        const uint8_t code = keyCode(c.toLower().unicode());
        if (code == 0)
            return false;
        codes << code;
    }
    codes << keyCode(returnSymbol);
    for (uint8_t code : codes) {
        fakeInput(XCB_KEY_PRESS, code);
        fakeInput(XCB_KEY_RELEASE, code);
    }
    return true;
}

bool XDisplayClient::pressKey(QChar character)
{
    return pressKeySymbol(character.toLower().unicode());
}

bool XDisplayClient::releaseKey(QChar character)
{
    return releaseKeySymbol(character.toLower().unicode());
}

// The key stays down until releaseKeySymbol is called with the same symbol. False means no key has
// the symbol and nothing was sent.
bool XDisplayClient::pressKeySymbol(uint32_t keySymbol)
{
    const uint8_t code = keyCode(keySymbol);
    if (code != 0)
        fakeInput(XCB_KEY_PRESS, code);
    return code != 0;
}

bool XDisplayClient::releaseKeySymbol(uint32_t keySymbol)
{
    const uint8_t code = keyCode(keySymbol);
    if (code != 0)
        fakeInput(XCB_KEY_RELEASE, code);
    return code != 0;
}

QImage XDisplayClient::grab(uint32_t window)
{
    const QRect area = geometry(window);
    if (area.isEmpty())
        return QImage();
    // Image requests count from the window's own corner, so the origin from geometry, which is on
    // the root, is replaced by (0, 0).
    return grab(window, QRect(QPoint(0, 0), area.size()));
}

QImage XDisplayClient::grab(uint32_t window, const QRect& area)
{
    if (area.isEmpty())
        return QImage();
    auto reply = owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(area.x()),
                      int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    // Four bytes a pixel leave no padding at the row ends in either layout, so one copy moves the
    // whole image.
    const int bytes = area.width() * area.height() * 4;
    if (!reply || xcb_get_image_data_length(reply.get()) < bytes)
        return QImage();
    // A 24-bit visual stores a pixel in 32 bits, blue in the lowest byte: RGB32's layout.
    QImage image(area.size(), QImage::Format_RGB32);
    std::memcpy(image.bits(), xcb_get_image_data(reply.get()), size_t(bytes));
    // The unused top byte comes as 0; the image wants it opaque.
    auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
    for (int i = 0; i < area.width() * area.height(); ++i)
        pixels[i] |= 0xFF000000u;
    return image;
}

void XDisplayClient::fakeInput(uint8_t type, uint8_t detail)
{
    // Goes through the XTEST extension, so the server treats it as device input and picks the
    // receiving window itself. The detail is a button number or a key code.
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
}

uint8_t XDisplayClient::keyCode(uint32_t keySymbol)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t first = setup->min_keycode;
    const uint8_t count = setup->max_keycode - first + 1;
    auto reply = owned(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, count), nullptr));
    if (!reply)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perCode = reply->keysyms_per_keycode;
    for (int i = 0; i < count; ++i) {
        // Each key code has a row of perCode symbols, and only the first, unshifted one is
        // compared. With first 8 and perCode 7, a match at index 210 is i = 30, so code 38.
        if (symbols[i * perCode] == keySymbol)
            return uint8_t(first + i);
    }
    return 0;
}

// Asks the program to close the window, as a close button does; the window stays until the program
// acts. With an empty event mask the message goes to the client that created the window.
void XDisplayClient::requestClose(uint32_t window)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The 0 lets the server create a name it doesn't know yet, so XCB_ATOM_NONE comes back only when
// the request fails.
uint32_t XDisplayClient::atom(const char* name)
{
    auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}
