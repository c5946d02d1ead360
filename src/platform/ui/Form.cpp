#include "platform/ui/Form.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/EditableBoxes.h"
#include "platform/ui/EditedBox.h"
#include "platform/ui/HeldKeys.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenRoom.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace orv::ui {

namespace {

QPointer<Form> g_activeForm;
ModalDriver g_modalDriver;

// Forms activated from code, whose activation by the window system is still
// to come; it arrives later and must not count a second time. An awaited
// activation that never comes (a window manager that refuses focus) is
// forgotten after a while, so that the user's own switching still counts.
struct AwaitedActivation {
    QPointer<Form> form;
    qint64 since;
};
std::deque<AwaitedActivation> g_awaited;
constexpr qint64 awaitLimitMs = 500;

qint64 nowMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// The first control of `window` in the order Tab walks that is shown,
// enabled and `fits`; null when none is.
template <class F> QWidget* firstInTabOrder(QWidget* window, F fits)
{
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        QWidget* control = wholeControl(w);
        if (fits(control))
            return control;
    }
    return nullptr;
}

} // namespace

Form::Form(const QString& formName, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_formName(formName)
{
    setObjectName(formName);
    setWindowTitle(programTitle());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // After a question, the keys go back where the user was typing.
    followEditedBoxes();
    // A key held in a window is known to be held when a box comes over it.
    followHeldKeys();
}

Form::~Form()
{
    FormRegistry::instance().forget(this);
    if (m_modalLoop)
        m_modalLoop->quit();
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_opening = true;
    onLoad();
}

void Form::prepareFirstShow()
{
    if (m_firstShowDone)
        return;
    m_firstShowDone = true;
    // Fixed border: the window takes the size its layout asks for.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = ScreenRoom::windowRoom(screen);
    if (layout() && height() > room.height() && limitScrollBody(height() - room.height()))
        adjustSize();
    if (layout() && (width() > room.width() || height() > room.height())) {
        // Laid out larger than the screen, the window would open with its
        // buttons out of reach: it takes the screen's size instead, as far as
        // its controls can shrink.
        const QSize fitted = size().boundedTo(room).expandedTo(minimumSizeHint());
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        if (fitted.width() <= room.width() && fitted.height() <= room.height()) {
            // Every control fits: the border stays fixed, as a window that
            // fits has it (a sizeable one gets a grip strip at its bottom).
            setFixedSize(fitted);
        } else {
            // Some control cannot shrink enough: the user may move and
            // resize the window to reach it.
            setMinimumSize(minimumSizeHint());
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(fitted);
        }
    }
    // Centred in the room, the title bar included.
    const QSize frame = size() + ScreenRoom::WindowDecoration;
    move(available.topLeft() + QPoint(std::max(0, (available.width() - frame.width()) / 2),
                                      std::max(0, (available.height() - frame.height()) / 2)));
}

void Form::addScrollingPart(QWidget* part)
{
    if (!m_scrollingPart || m_scrollingPart == part) {
        m_scrollingPart = part;
        return;
    }
    // One body holds both: the nearest widget around them that is not the
    // window itself (the window's heading and buttons stay out of it).
    for (QWidget* around = m_scrollingPart; around && around != this; around = around->parentWidget()) {
        if (around == part || around->isAncestorOf(part)) {
            m_scrollingPart = around;
            return;
        }
    }
}

ScrollBody* Form::scrollBody() const
{
    return m_scrollBody ? m_scrollBody.data() : findChild<ScrollBody*>();
}

QWidget* Form::partToScroll() const
{
    if (m_scrollingPart)
        return m_scrollingPart;
    // None named: the tallest widget of the window's own layout, which is
    // its body in a window of a heading, a body and a row of buttons.
    QWidget* tallest = nullptr;
    for (int i = 0; i < layout()->count(); ++i) {
        QWidget* w = layout()->itemAt(i)->widget();
        if (w && !w->isHidden() && (!tallest || w->sizeHint().height() > tallest->sizeHint().height()))
            tallest = w;
    }
    return tallest;
}

ScrollBody* Form::putInScrollBody(QWidget* part)
{
    QWidget* holder = part->parentWidget();
    QLayout* holding = holder ? holder->layout() : nullptr;
    if (!holding)
        return nullptr;
    auto* body = new ScrollBody(nullptr, holder);
    QLayoutItem* replaced = holding->replaceWidget(part, body);
    if (!replaced) { // placed by hand, not by a layout
        delete body;
        return nullptr;
    }
    delete replaced;
    body->setContent(part);
    body->show();
    return body;
}

bool Form::limitScrollBody(int excess)
{
    ScrollBody* body = scrollBody();
    if (!body) {
        QWidget* part = partToScroll();
        if (!part)
            return false;
        body = putInScrollBody(part);
        if (!body)
            return false;
        m_scrollBody = body;
    }
    body->limitHeight(0);
    body->limitHeight(std::max(ScreenRoom::MinimumScrollBody, body->sizeHint().height() - excess));
    // Every size the window's layouts keep of what holds the body is stale now.
    for (QWidget* w = body; w && w != this; w = w->parentWidget()) {
        w->updateGeometry();
        if (w->layout())
            w->layout()->invalidate();
    }
    layout()->invalidate();
    layout()->activate();
    return true;
}

void Form::showEvent(QShowEvent* e)
{
    prepareFirstShow();
    QWidget::showEvent(e);
    if (m_opening && !e->spontaneous()) {
        m_opening = false;
        giveOpeningFocus();
    }
}

void Form::giveOpeningFocus()
{
    // Shown now, the window is not active yet: the box given the focus is
    // the one the window's activation hands the keys to.
    QWidget* named = focusWidget();
    if (named && named->isVisible() && named->isEnabled() && !qobject_cast<QTabBar*>(named))
        return;
    // What is typed lands where it shows: a box the user types into comes
    // before a selector (which edits nothing), and both before a check box,
    // an option or a list to pick from.
    QWidget* box = firstInTabOrder(this, [](const QWidget* c) { return takesText(c) && isUserBox(c); });
    if (!box)
        box = firstInTabOrder(this, takesText);
    if (!box)
        box = firstInTabOrder(this, isUserBox);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}

void Form::showModeless()
{
    load();
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
    noteActivated(this, true);
}

void Form::showModal()
{
    load();
    QPointer<Form> self(this);
    QPointer<Form> opener = g_activeForm;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    noteActivated(this, true);
    if (g_modalDriver) {
        m_inModalDriver = true;
        g_modalDriver(*this);
        if (self) {
            m_inModalDriver = false;
            if (isVisible())
                hide();
        }
    } else if (isVisible()) {
        QEventLoop loop;
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        if (self)
            m_modalLoop = nullptr;
    }
    if (self)
        setWindowModality(Qt::NonModal);
    // The window that opened the modal one gets the activation back.
    if (opener && opener->isVisible()) {
        opener->activateWindow();
        noteActivated(opener, true);
    }
}

void Form::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    if (g_activeForm == this)
        g_activeForm = nullptr;
    if (m_modalLoop)
        m_modalLoop->quit();
}

bool Form::unload(UnloadMode mode)
{
    if (!m_loaded) {
        hide();
        return true;
    }
    // A row being typed into a grid is written before the window goes; a
    // refused one keeps the window open, with the focus in that row.
    if (mode != UnloadMode::AppEnding) {
        for (DataGrid* grid : findChildren<DataGrid*>()) {
            if (!grid->leaveRow({RowDestination::WindowClosed, -1}))
                return false;
        }
    }
    bool cancel = false;
    onQueryUnload(cancel, mode);
    if (cancel)
        return false;
    onUnload(cancel);
    if (cancel)
        return false;
    m_loaded = false;
    if (m_deferred)
        m_deferred->stop();
    hide();
    emit formUnloaded();
    FormRegistry& registry = FormRegistry::instance();
    const auto it = registry.m_instances.find(m_formName);
    if (it != registry.m_instances.end() && it->second == this) {
        // A form made by the registry is a fresh instance on its next use.
        registry.m_instances.erase(it);
        deleteLater();
    }
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (!m_loaded || unload(UnloadMode::CloseBox))
        e->accept();
    else
        e->ignore();
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Reached only by a key that the control with the focus left unused.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && isShownModal()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        const qint64 now = nowMs();
        while (!g_awaited.empty()
               && (!g_awaited.front().form || now - g_awaited.front().since > awaitLimitMs))
            g_awaited.pop_front();
        const auto it = std::find_if(g_awaited.begin(), g_awaited.end(),
                                     [this](const AwaitedActivation& a) { return a.form == this; });
        if (it != g_awaited.end())
            g_awaited.erase(g_awaited.begin(), it + 1); // those before it never came
        else if (isVisible() && g_awaited.empty())
            noteActivated(this, false);
        // Otherwise the program has just activated another window and the
        // window system has not caught up yet: this window gets the keys on
        // the way (a box it owned closed, and the window system handed them
        // back to it), not because the user switched to it.
    }
    return QWidget::event(e);
}

void Form::noteActivated(Form* form, bool fromCode)
{
    if (fromCode)
        g_awaited.push_back({form, nowMs()});
    if (g_activeForm == form)
        return;
    g_activeForm = form;
    QPointer<Form> guard(form);
    form->onActivate();
    if (guard)
        emit form->formActivated();
}

Form* Form::activeForm() { return g_activeForm; }

void Form::startDeferred(int ms)
{
    if (!m_deferred) {
        m_deferred = new QTimer(this);
        m_deferred->setSingleShot(true);
        connect(m_deferred, &QTimer::timeout, this, [this] { onDeferredStart(); });
    }
    m_deferred->start(ms);
}

bool Form::deferredStartPending() const { return m_deferred && m_deferred->isActive(); }

void Form::runDeferredStartNow()
{
    if (!deferredStartPending())
        return;
    m_deferred->stop();
    onDeferredStart();
}

void setModalDriver(ModalDriver driver) { g_modalDriver = std::move(driver); }

FormRegistry& FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

void FormRegistry::registerForm(const QString& name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

void FormRegistry::unregisterForm(const QString& name) { m_factories.erase(name); }

bool FormRegistry::isRegistered(const QString& name) const
{
    return m_factories.count(name) != 0;
}

QStringList FormRegistry::names() const
{
    QStringList list;
    for (const auto& entry : m_factories)
        list << entry.first;
    return list;
}

Form* FormRegistry::form(const QString& name)
{
    if (Form* f = existing(name))
        return f;
    const auto it = m_factories.find(name);
    if (it == m_factories.end())
        return nullptr;
    Form* f = it->second();
    if (!f)
        return nullptr;
    m_instances[name] = f;
    f->load();
    return f;
}

Form* FormRegistry::existing(const QString& name) const
{
    const auto it = m_instances.find(name);
    return it == m_instances.end() ? nullptr : it->second.data();
}

void FormRegistry::unloadAll()
{
    auto instances = m_instances;
    for (auto& [name, form] : instances) {
        if (!form)
            continue;
        bool cancel = false;
        form->onUnload(cancel);
        form->m_loaded = false;
        form->hide();
        delete form.data();
    }
    m_instances.clear();
}

void FormRegistry::reset()
{
    unloadAll();
    m_factories.clear();
}

void FormRegistry::forget(Form* form)
{
    for (auto it = m_instances.begin(); it != m_instances.end(); ++it) {
        if (it->second == form) {
            m_instances.erase(it);
            return;
        }
    }
}

void enableIfRegistered(QWidget* button, const QString& formName)
{
    if (button)
        button->setEnabled(FormRegistry::instance().isRegistered(formName));
}

bool openRegisterOn(Form* window, const QString& formName, const QString& keyBox, const QString& key,
                    const QString& origin)
{
    FormRegistry& registry = FormRegistry::instance();
    if (!registry.isRegistered(formName))
        return false;
    Form* reg = registry.form(formName);
    if (!reg)
        return false;
    auto* box = reg->findChild<QLineEdit*>(keyBox);
    auto* originBox = reg->findChild<QLineEdit*>(QStringLiteral("OrigemForm"));
    if (!box || !originBox)
        return false;
    window->hide();
    originBox->setText(origin);
    box->setText(key);
    QPointer<Form> back(window);
    QObject::connect(reg, &Form::formUnloaded, window, [back] {
        if (back && !back->isVisible())
            back->showModeless();
    });
    reg->showModeless();
    return true;
}

} // namespace orv::ui
