/*
 * Draws into an X window over its own xcb connection, with the pixels in a System V shared memory
 * segment that this process and the server both attach. create checks the server and window;
 * setSize then makes the segment and wraps it in picture_; put sends the changed rectangles and
 * counts one awaited completion in unread; waitUntilRead brings that count to 0 before the pixels
 * are written again. An error event sets failed, which nothing clears, so isUsable stays false.
 */
#include "platform/display/X11FramePresenter.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// True when visual on connection's screens is a true-colour visual with 8-bit channels laid
// out as a 32-bit RGB32 pixel (red in bits 16 to 23).
bool isRgb32Visual(xcb_connection_t* connection, xcb_visualid_t visual, std::uint8_t depth)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem;
         xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            if (depths.data->depth != depth)
                continue;
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == visual)
                    return visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR
                           && visuals.data->red_mask == 0xff0000u
                           && visuals.data->green_mask == 0xff00u
                           && visuals.data->blue_mask == 0xffu;
        }
    return false;
}

// True when the server stores pixels of depth in 32 bits, least significant byte first.
bool hasRgb32Pixels(xcb_connection_t* connection, std::uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    // Depth 24 may also be stored packed in 3 bytes a pixel, which would not match the 4-byte
    // pixels of picture_.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32;
    return false;
}

// The window's depth when it is an RGB32 window of the connection's server; 0 otherwise.
std::uint8_t rgb32Depth(xcb_connection_t* connection, std::uint32_t window)
{
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    std::uint8_t depth = 0;
    // A null reply means the request failed, for instance for a window that does not exist; depth
    // then stays 0 and create gives up.
    if (geometry && attributes && (geometry->depth == 24 || geometry->depth == 32)
        && hasRgb32Pixels(connection, geometry->depth)
        && isRgb32Visual(connection, attributes->visual, geometry->depth))
        depth = geometry->depth;
    std::free(geometry);
    std::free(attributes);
    return depth;
}

// True when window belongs to this process: its _NET_WM_PID is ours. A window of the same id
// on another server (a connection opened to another display) is never drawn on.
bool isOwnWindow(xcb_connection_t* connection, std::uint32_t window)
{
    static const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    xcb_get_property_reply_t* property = atom->atom == XCB_ATOM_NONE
        ? nullptr
        : xcb_get_property_reply(connection,
                                 xcb_get_property(connection, 0, window, atom->atom,
                                                  XCB_ATOM_CARDINAL, 0, 1),
                                 nullptr);
    // A missing property comes back with format 0, so the first tests fail before its value is
    // touched.
    const bool own = property && property->format == 32
                     && xcb_get_property_value_length(property) == 4
                     && *static_cast<const std::uint32_t*>(xcb_get_property_value(property))
                            == std::uint32_t(getpid());
    std::free(property);
    std::free(atom);
    return own;
}

// True when the server offers shared memory images.
bool hasSharedMemory(xcb_connection_t* connection)
{
    // This reply belongs to the connection's cache and must not be freed, unlike the version reply
    // below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present)
        return false;
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
    const bool usable = version != nullptr;
    std::free(version);
    return usable;
}

} // namespace

std::unique_ptr<X11FramePresenter> X11FramePresenter::create(const QByteArray& displayName,
                                                             std::uint32_t window)
{
    std::unique_ptr<X11FramePresenter> presenter(new X11FramePresenter);
    presenter->connection =
        xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), nullptr);
    xcb_connection_t* connection = presenter->connection;
    // xcb_connect returns an object even when it fails, so the error test comes first; returning
    // null destroys the presenter, whose destructor disconnects.
    if (xcb_connection_has_error(connection) || !window || !hasSharedMemory(connection)
        || !isOwnWindow(connection, window))
        return nullptr;
    presenter->depth = rgb32Depth(connection, window);
    if (!presenter->depth)
        return nullptr;
    presenter->window = window;
    // The server assigns the extension's event numbers at run time, so the completion's number is
    // worked out for each connection.
    presenter->completionEvent =
        std::uint8_t(xcb_get_extension_data(connection, &xcb_shm_id)->first_event
                     + XCB_SHM_COMPLETION);
    presenter->context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    // The checked request gives its error here; unchecked, it would arrive later as an event and
    // set failed in readEvents.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_create_gc_checked(connection, presenter->context, window,
                                          XCB_GC_GRAPHICS_EXPOSURES, &noExposures));
    if (error) {
        std::free(error);
        return nullptr;
    }
    return presenter;
}

X11FramePresenter::~X11FramePresenter()
{
    if (!connection)
        return;
    // The detach needs the connection still open. Disconnecting then frees the graphics context on
    // the server too.
    releaseSegment();
    xcb_disconnect(connection);
}

bool X11FramePresenter::isUsable() const
{
    return !failed && connection && !xcb_connection_has_error(connection);
}

void X11FramePresenter::releaseSegment()
{
    // The server may still be reading the last put, so the wait precedes the detach. On a failed
    // connection both are skipped, but the local mapping is still undone.
    if (segment && isUsable()) {
        waitUntilRead();
        xcb_shm_detach(connection, segment);
        xcb_flush(connection);
    }
    if (memory)
        shmdt(memory);
    segment = 0;
    memory = nullptr;
    // The image wraps the mapping without owning it, so it must not outlive it; a null picture_
    // also makes put refuse.
    picture_ = QImage();
}

bool X11FramePresenter::setSize(const QSize& size)
{
    if (!picture_.isNull() && picture_.size() == size)
        return true;
    // The old segment goes before anything can fail, so each failure below leaves picture_ null.
    releaseSegment();
    if (size.isEmpty() || !isUsable())
        return false;
    const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
    const int sharedId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (sharedId < 0)
        return false;
    memory = shmat(sharedId, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        memory = nullptr;
        shmctl(sharedId, IPC_RMID, nullptr);
        return false;
    }
    segment = xcb_generate_id(connection);
    // The 1 attaches the segment read-only on the server's side. The check waits for the server's
    // answer, so its attach is settled before the segment is marked for removal.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_shm_attach_checked(connection, segment, std::uint32_t(sharedId), 1));
    // Marked for removal now, the segment goes when both sides have detached, however the
    // program ends.
    shmctl(sharedId, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        segment = 0;
        shmdt(memory);
        memory = nullptr;
        return false;
    }
    picture_ = QImage(static_cast<uchar*>(memory), size.width(), size.height(), size.width() * 4,
                      QImage::Format_RGB32);
    return true;
}

bool X11FramePresenter::readEvents(bool wait)
{
    // After two puts unread is 2, and the loop ends once two completions are taken; other events
    // are dropped.
    while (unread > 0 && !failed) {
        xcb_generic_event_t* event =
            wait ? xcb_wait_for_event(connection) : xcb_poll_for_event(connection);
        if (!event) {
            failed = xcb_connection_has_error(connection) != 0;
            // An empty queue is fine when polling, even with completions outstanding; a blocking
            // wait that yields no event counts as failure.
            return !failed && !wait;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == 0)
            failed = true; // an error: the window went, or the server refused a put
        else if (type == completionEvent)
            --unread;
        std::free(event);
    }
    return !failed;
}

bool X11FramePresenter::waitUntilRead()
{
    if (!isUsable())
        return false;
    // The first call takes what has already arrived; the second blocks only if unread is still
    // above 0.
    return readEvents(false) && readEvents(true);
}

bool X11FramePresenter::put(const QRegion& region)
{
    if (!isUsable() || picture_.isNull())
        return false;
    const QRegion area = region & QRect(QPoint(0, 0), picture_.size());
    // Counts down to find the last rectangle: with three, --left gives 2, 1 and 0, so the third
    // put alone asks for a completion.
    int left = area.rectCount();
    for (const QRect& rect : area) {
        // Only the last put asks for a completion: the server reads them in order.
        xcb_shm_put_image(connection, window, context, std::uint16_t(picture_.width()),
                          std::uint16_t(picture_.height()), std::int16_t(rect.x()),
                          std::int16_t(rect.y()), std::uint16_t(rect.width()),
                          std::uint16_t(rect.height()), std::int16_t(rect.x()),
                          std::int16_t(rect.y()), depth, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          --left == 0 ? 1 : 0, segment, 0);
    }
    // One completion is due however many rectangles were put. An empty area sends none, and
    // counting it would leave waitUntilRead blocked on an event that never comes.
    if (!area.isEmpty())
        ++unread;
    // Without the flush the puts could stay in xcb's output buffer while waitUntilRead waits for
    // their completion.
    xcb_flush(connection);
    return isUsable();
}
