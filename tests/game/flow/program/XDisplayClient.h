#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

// A plain X client of a test: finds another program's top-level windows on a display, reads
// back what the server shows of them, moves the pointer and asks a window to close, as a
// window manager or a user would.
class XDisplayClient
{
public:
    // Connects to the display (":3").
    explicit XDisplayClient(const QString& display);
    // Disconnects.
    ~XDisplayClient();

    XDisplayClient(const XDisplayClient&) = delete;
    XDisplayClient& operator=(const XDisplayClient&) = delete;

    // True when the connection works.
    bool isConnected() const;

    // The first mapped top-level window whose title (WM_NAME) is title; 0 when none.
    uint32_t findWindow(const QString& title);
    // The window's rectangle on the screen.
    QRect geometry(uint32_t window);
    // The size of the first icon the window offers (_NET_WM_ICON); empty when none.
    QSize iconSize(uint32_t window);
    // The class name of the window's WM_CLASS, which a desktop entry's StartupWMClass names.
    QString windowClass(uint32_t window);
    // The colour the server shows at (x, y) of the window (without alpha); 0 when unreadable.
    QRgb pixel(uint32_t window, int x, int y);
    // Moves the pointer to (x, y) of the window.
    void movePointer(uint32_t window, int x, int y);
    // Moves the pointer to (x, y) of the window and presses and releases the left button
    // there, through the server's test extension, as a user's mouse does.
    void click(uint32_t window, int x, int y);
    // Presses and releases the keys that type the text (letters, digits and space) and then
    // Return, through the server's test extension; the window with the input focus gets them.
    // False when a character has no key on the server's keyboard.
    bool typeLine(const QString& text);
    // Presses or releases the key of the Latin-1 character (a letter as its lower-case key)
    // through the server's test extension; a pressed key stays down until released. False
    // when the character has no key on the server's keyboard.
    bool pressKey(QChar character);
    bool releaseKey(QChar character);
    // The same for the key of an X key symbol (escapeSymbol for Escape).
    bool pressKeySymbol(uint32_t keySymbol);
    bool releaseKeySymbol(uint32_t keySymbol);
    static constexpr uint32_t escapeSymbol = 0xff1b;
    // What the server shows of the whole window; a null image when unreadable.
    QImage grab(uint32_t window);
    // What the server shows of the area of the window (in its coordinates), which must lie
    // inside it; a null image when unreadable.
    QImage grab(uint32_t window, const QRect& area);
    // Sends the window the close request a window manager sends when the user closes it: a
    // WM_PROTOCOLS client message naming WM_DELETE_WINDOW.
    void requestClose(uint32_t window);

private:
    uint32_t atom(const char* name);
    // Sends one fake key or button event of the type with the key code or button number.
    void fakeInput(uint8_t type, uint8_t detail);
    // The key code whose first symbol is the key symbol; 0 when none.
    uint8_t keyCode(uint32_t keySymbol);
    QString title(uint32_t window);
    // A text property of the window as its bytes read as UTF-8; empty when it has none.
    QString textProperty(uint32_t window, uint32_t property);

    xcb_connection_t* connection;
    uint32_t root = 0;
};
