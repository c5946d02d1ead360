#pragma once

// The window base every form of the program derives from, with a window's
// lifetime: load, activate, query-unload (may refuse), unload,
// modeless or modal show, hide; plus the one-shot deferred start some
// registers run shortly after they are activated.
//
// Activate fires when another window of the program gives way to this one
// (its first show, a modal child closing, the user switching windows), never
// because a message box, input box or file dialog closed: those are not
// forms and do not take the "active form" away. Nor does it fire for a
// window the window system activates on its way to one the program has just
// activated (a busy box closing hands the keys to its owner first).
//
// Esc in a modal window closes it as its close box does (query-unload may
// still refuse), once no control of the window has used the key itself (a
// grid cancelling its edit, a list closing its popup).
//
// A window opens with the keys in a box, so that what the user types at
// once lands where he sees it: the control its loading gave the focus, else
// its first box in the order Tab walks that the user types into (else its
// first selector, else its first box of any kind), never its tabs. What its
// activation or deferred start does with the focus comes after.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class QTimer;
class QEventLoop;

namespace orv::ui {

class ScrollBody;

enum class UnloadMode {
    CloseBox = 0, // the user closed the window with its close box
    Code = 1,     // the program unloaded it
    AppEnding = 2 // the program is ending
};

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);
    ~Form() override;

    QString formName() const { return m_formName; }

    // Runs onLoad() once; later calls do nothing until the form is unloaded.
    void load();
    bool isLoaded() const { return m_loaded; }

    void showModeless();
    // Returns when the form is hidden or unloaded. Under a modal driver (tests)
    // the driver runs instead of a blocking loop.
    void showModal();
    bool isShownModal() const { return m_modalLoop != nullptr || m_inModalDriver; }
    bool visible() const { return isVisible(); }

    // Query-unload, then unload; false (and nothing done) when either refuses.
    bool unload(UnloadMode mode = UnloadMode::Code);

    // The one-shot deferred start: onDeferredStart() runs once, `ms` after
    // this call, as a tick between other events. A new call restarts it.
    void startDeferred(int ms);
    bool deferredStartPending() const;
    // Runs a pending deferred start at once (tests, and code that needs the
    // data before going on).
    void runDeferredStartNow();

    // The form that is active in the program's sense (see above); null when
    // none is.
    static Form* activeForm();

    // The part of the window that scrolls when the window, laid out whole,
    // would not fit the screen: a widget already placed in one of the
    // window's layouts, which then stands in the window's one scrolling
    // body while what lies around it (heading, buttons) stays in place.
    // Adding a part makes it the nearest widget around both the part named
    // before and `part` (short of the window itself). A window that names
    // none scrolls the tallest widget of its own layout.
    void addScrollingPart(QWidget* part);
    QWidget* scrollingPart() const { return m_scrollingPart; }
    // The window's scrolling body: the one it made itself, or the one made
    // around its scrolling part when it first showed too tall; null when none.
    ScrollBody* scrollBody() const;

signals:
    void formActivated();
    void formUnloaded();

protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onQueryUnload(bool& cancel, UnloadMode mode) { Q_UNUSED(cancel) Q_UNUSED(mode) }
    virtual void onUnload(bool& cancel) { Q_UNUSED(cancel) }
    virtual void onDeferredStart() {}

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class FormRegistry;
    void prepareFirstShow();
    void giveOpeningFocus();
    // Makes the window's scrolling body ask for `excess` pixels less height,
    // putting its scrolling part into one first; false when it has neither.
    bool limitScrollBody(int excess);
    QWidget* partToScroll() const;
    ScrollBody* putInScrollBody(QWidget* part);
    static void noteActivated(Form* form, bool fromCode);

    QString m_formName;
    bool m_loaded = false;
    bool m_firstShowDone = false;
    bool m_opening = false;
    bool m_inModalDriver = false;
    QEventLoop* m_modalLoop = nullptr;
    QTimer* m_deferred = nullptr;
    QPointer<QWidget> m_scrollingPart;
    QPointer<ScrollBody> m_scrollBody;
};

// Replaces the blocking loop of showModal() (tests): called with the shown
// form; when it returns and the form is still visible, the form is hidden.
using ModalDriver = std::function<void(Form&)>;
void setModalDriver(ModalDriver driver); // empty: the real blocking loop

// One instance per form name while it is loaded, created on first use: every
// window that names a form reaches the same one. Each subsystem registers a factory per form
// name; a window opens one of a subsystem it may not depend on through here.
class FormRegistry {
public:
    using Factory = std::function<Form*()>;

    static FormRegistry& instance();

    void registerForm(const QString& name, Factory factory);
    void unregisterForm(const QString& name);
    bool isRegistered(const QString& name) const;
    // Every registered form name, in order.
    QStringList names() const;

    // The loaded instance, creating and loading it first when needed; null
    // when no factory is registered under `name`.
    Form* form(const QString& name);
    template <class T> T* formAs(const QString& name) { return qobject_cast<T*>(form(name)); }
    // The instance when one is loaded, without creating it.
    Form* existing(const QString& name) const;

    // Unloads every loaded form (at the program's end), without asking.
    void unloadAll();
    // Forgets every factory and instance (tests).
    void reset();

private:
    friend class Form;
    void forget(Form* form);

    std::map<QString, Factory> m_factories;
    std::map<QString, QPointer<Form>> m_instances;
};

// A button that opens a window which is not registered (a program or test
// linking only some subsystems) is disabled rather than faked.
void enableIfRegistered(QWidget* button, const QString& formName);

// Opens the register `formName` on the process `key`: its number box
// `keyBox` gets the key and its box "OrigemForm" the code `origin`, which
// tells it where to return. `window` hides until the register unloads, then
// shows again as it was left. False, doing nothing, when that register is
// not built or lacks those boxes.
bool openRegisterOn(Form* window, const QString& formName, const QString& keyBox, const QString& key,
                    const QString& origin);

} // namespace orv::ui
