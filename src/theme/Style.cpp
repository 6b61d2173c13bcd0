#include "theme/Style.h"

#include "theme/ProgramStyle.h"
#include "platform/Icons.h"
#include "common/OpenTypeFont.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <QPalette>
#include <QPointer>
#include <QRawFont>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <utility>

const Palette& Palette::dark()
{
    static const Palette p{true,
                           QColor(255, 255, 255, 217),
                           QColor(255, 255, 255, 140),
                           QColor(255, 255, 255, 64),
                           QColor(255, 255, 255, 26),
                           QColor(255, 255, 255, 26),
                           QColor(0x32, 0x32, 0x32),
                           QColor(0x1E, 0x1E, 0x1E),
                           QColor(0x0A, 0x84, 0xFF),
                           QColor(0xFF, 0x9F, 0x0A),
                           QColor(0x30, 0xD1, 0x58),
                           QColor(0xFF, 0x45, 0x3A),
                           QColor(0x0A, 0x84, 0xFF),
                           QColor(0xBF, 0x5A, 0xF2),
                           QColor(0x5E, 0x5C, 0xE6),
                           QColor(0x40, 0xC8, 0xE0),
                           QColor(0xFF, 0x37, 0x5F),
                           QColor(0xFF, 0xD6, 0x0A),
                           QColor(0x66, 0xD4, 0xCF),
                           QColor(0x64, 0xD2, 0xFF),
                           QColor(0xAC, 0x8E, 0x68)};
    return p;
}

const Palette& Palette::light()
{
    static const Palette p{false,
                           QColor(0, 0, 0, 217),
                           QColor(0, 0, 0, 128),
                           QColor(0, 0, 0, 66),
                           QColor(0, 0, 0, 26),
                           QColor(0, 0, 0, 26),
                           QColor(0xEC, 0xEC, 0xEC),
                           QColor(0xFF, 0xFF, 0xFF),
                           QColor(0x00, 0x7A, 0xFF),
                           QColor(0xFF, 0x95, 0x00),
                           QColor(0x34, 0xC7, 0x59),
                           QColor(0xFF, 0x3B, 0x30),
                           QColor(0x00, 0x7A, 0xFF),
                           QColor(0xAF, 0x52, 0xDE),
                           QColor(0x58, 0x56, 0xD6),
                           QColor(0x30, 0xB0, 0xC7),
                           QColor(0xFF, 0x2D, 0x55),
                           QColor(0xFF, 0xCC, 0x00),
                           QColor(0x00, 0xC7, 0xBE),
                           QColor(0x32, 0xAD, 0xE6),
                           QColor(0xA2, 0x84, 0x5E)};
    return p;
}

const Palette& Palette::of(const QWidget* widget)
{
    // Widgets with a see-through background (style sheets make theirs transparent) show their parent's.
    QColor window = QApplication::palette().color(QPalette::Window);
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QColor own = w->palette().color(QPalette::Window);
        if (own.alpha() > 0) {
            window = own;
            break;
        }
    }
    return window.lightness() < 128 ? dark() : light();
}

QColor Palette::faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

QPalette Palette::toQPalette() const
{
    // Standard widgets blend nothing, so their text colours are the tokens flattened on the window.
    auto flat = [](const QColor& c, const QColor& on) {
        const qreal a = c.alphaF();
        return QColor::fromRgbF(c.redF() * a + on.redF() * (1 - a), c.greenF() * a + on.greenF() * (1 - a),
                                c.blueF() * a + on.blueF() * (1 - a));
    };
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, flat(label, window));
    p.setColor(QPalette::Base, control);
    p.setColor(QPalette::AlternateBase, flat(quaternary, control));
    p.setColor(QPalette::Text, flat(label, control));
    p.setColor(QPalette::PlaceholderText, flat(tertiary, control));
    p.setColor(QPalette::Button, isDark ? QColor(0x4A, 0x4A, 0x4A) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::ButtonText, flat(label, window));
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::ToolTipBase, control);
    p.setColor(QPalette::ToolTipText, flat(label, control));
    p.setColor(QPalette::Mid, flat(separator, window));
    p.setColor(QPalette::Midlight, flat(quaternary, window));
    p.setColor(QPalette::Light, isDark ? QColor(0x5A, 0x5A, 0x5A) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Dark, isDark ? QColor(0x20, 0x20, 0x20) : QColor(0xB0, 0xB0, 0xB0));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 90));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, flat(tertiary, role == QPalette::Text ? control : window));
    return p;
}

QColor toneColor(TextTone tone, const Palette& palette)
{
    switch (tone) {
    case TextTone::label: return palette.label;
    case TextTone::secondary: return palette.secondary;
    case TextTone::tertiary: return palette.tertiary;
    case TextTone::accent: return palette.accent;
    case TextTone::orange: return palette.orange;
    case TextTone::green: return palette.green;
    case TextTone::red: return palette.red;
    case TextTone::blue: return palette.blue;
    case TextTone::purple: return palette.purple;
    case TextTone::indigo: return palette.indigo;
    case TextTone::teal: return palette.teal;
    case TextTone::pink: return palette.pink;
    }
    return palette.label;
}

namespace Style {

QColor categoryColor(ToolCategory category, const Palette& palette)
{
    switch (category) {
    case ToolCategory::all: return palette.accent;
    case ToolCategory::text: return QColor::fromRgbF(1.0, 0.42, 0.208);
    case ToolCategory::math: return QColor::fromRgbF(0.96, 0.65, 0.14);
    case ToolCategory::images: return QColor::fromRgbF(0.58, 0.34, 0.92);
    case ToolCategory::colors: return QColor::fromRgbF(0.91, 0.3, 0.53);
    case ToolCategory::developer: return QColor::fromRgbF(0.25, 0.52, 0.96);
    case ToolCategory::clock: return QColor::fromRgbF(0.35, 0.34, 0.84);
    case ToolCategory::random: return QColor::fromRgbF(0.92, 0.27, 0.27);
    case ToolCategory::files: return QColor::fromRgbF(0.2, 0.72, 0.45);
    }
    return palette.accent;
}

double springValue(double response, double damping, double t)
{
    const double omega = 2.0 * M_PI / response;
    const double omegaD = omega * std::sqrt(1.0 - damping * damping);
    const double decay = std::exp(-damping * omega * t);
    return 1.0 - decay * (std::cos(omegaD * t) + (damping * omega / omegaD) * std::sin(omegaD * t));
}

namespace {
// QEasingCurve takes plain function pointers, so each spring is its own function.
qreal snappy(qreal progress)
{
    return progress >= 1.0 ? 1.0 : springValue(0.3, 0.7, progress * springDurationMs / 1000.0);
}
qreal smooth(qreal progress)
{
    return progress >= 1.0 ? 1.0 : springValue(0.35, 0.85, progress * springDurationMs / 1000.0);
}
// Critically damped: the closed form has no oscillating term.
qreal quick(qreal progress)
{
    const double omegaT = 2.0 * M_PI / 0.2 * progress * 0.3;
    return progress >= 1.0 ? 1.0 : 1.0 - std::exp(-omegaT) * (1.0 + omegaT);
}

}  // namespace

QEasingCurve quickSpring()
{
    QEasingCurve curve;
    curve.setCustomType(&quick);
    return curve;
}

QEasingCurve snappySpring()
{
    QEasingCurve curve;
    curve.setCustomType(&snappy);
    return curve;
}

QEasingCurve smoothSpring()
{
    QEasingCurve curve;
    curve.setCustomType(&smooth);
    return curve;
}

namespace {
QString& uiFamily()
{
    static QString family;
    return family;
}
QString& monoFamily()
{
    static QString family;
    return family;
}

// Emoji come from the colour emoji font: left to the font system's fallback, a face such as DejaVu,
// which has black outlines of some emoji, would be reached first, and a sequence joined with U+200D
// would fall apart into its pieces.
QFont withEmoji(QFont font, const QString& family)
{
    font.setFamilies({family, emojiFamily()});
    return font;
}
}  // namespace

QString emojiFamily() { return QStringLiteral("Noto Color Emoji"); }

namespace {
// Faces draw some pairs of characters as one sign: JetBrains Mono "!=", "->" and "<|" (≠, →, ◁), Inter
// "->" and "=>" as arrows. A user copying a password or reading an escape by eye takes them for
// characters that are not there. Qt before 6.6 cannot turn font features off, and switching shaping
// off would also break emoji sequences and joined scripts, so the face is registered once more under
// a name of its own with those features emptied (as a face's "no ligatures" cut is made). The weights
// the screens use, the regular italic and the bold italic are registered the first time the family is
// asked for, so that text made bold or italic (or both) by a style sheet or a document finds its own
// face too; any other weight when it is asked for. Where that cannot be done, the face is used as it is.
QString unjoinedFamily(const QString& family, const QString& ownName, QFont::StyleHint hint, QFont::Weight weight)
{
    static const char* const tags[] = {
        "BASE", "CBDT", "CBLC", "CFF ", "CFF2", "COLR", "CPAL", "DSIG", "EBDT", "EBLC", "EBSC", "GDEF",
        "GPOS", "GSUB", "HVAR", "JSTF", "LTSH", "MATH", "MERG", "MVAR", "OS/2", "PCLT", "STAT", "SVG ",
        "VDMX", "VORG", "VVAR", "avar", "cmap", "cvar", "cvt ", "fpgm", "fvar", "gasp", "glyf", "gvar",
        "hdmx", "head", "hhea", "hmtx", "kern", "loca", "maxp", "meta", "name", "post", "prep", "sbix",
        "vhea", "vmtx"};
    // What was asked for already, and the faces registered (two weights may come to the same face).
    static QSet<std::pair<QString, int>> asked;  // the family, and the weight doubled plus one for italic
    static QSet<QString> faces;
    static QHash<QString, bool> usable;
    const auto registerFace = [&](QFont::Weight faceWeight, bool italic) {
        const std::pair key{family, 2 * int(faceWeight) + (italic ? 1 : 0)};
        if (asked.contains(key))
            return;
        asked.insert(key);
        QFont requested(family);
        requested.setStyleHint(hint);
        requested.setWeight(faceWeight);
        requested.setItalic(italic);
        const QRawFont face = QRawFont::fromFont(requested);
        // Without an italic face of its own, Qt slants the upright one.
        const QString name = face.familyName() + u'\n' + face.styleName();
        if (!face.isValid() || (italic && face.style() == QFont::StyleNormal) || faces.contains(name))
            return;
        faces.insert(name);
        QMap<QByteArray, QByteArray> tables;
        for (const char* tag : tags)
            tables.insert(QByteArray(tag), face.fontTable(tag));
        const QByteArray font = OpenTypeFont::withoutLigatures(tables, ownName);
        const bool registered = !font.isEmpty() && QFontDatabase::addApplicationFontFromData(font) >= 0;
        if (faceWeight == QFont::Normal && !italic)
            usable.insert(family, registered);
    };
    if (!usable.contains(family)) {
        registerFace(QFont::Normal, false);
        for (const QFont::Weight common : {QFont::Medium, QFont::DemiBold, QFont::Bold})
            registerFace(common, false);
        registerFace(QFont::Normal, true);
        registerFace(QFont::Bold, true);
    }
    registerFace(weight, false);
    return usable.value(family) ? ownName : family;
}
}  // namespace


QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f = uiFamily().isEmpty()
                  ? QApplication::font()
                  : withEmoji(QFont(), unjoinedFamily(uiFamily(), QStringLiteral("Farrowby Sans"), QFont::SansSerif, weight));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont monospaceFont(int pixelSize, QFont::Weight weight)
{
    QFont f = monoFamily().isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                     : withEmoji(QFont(), unjoinedFamily(monoFamily(), QStringLiteral("Farrowby Mono"),
                                                                         QFont::Monospace, weight));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

void applyApplicationFont(QApplication& app)
{
    // Named outright rather than looked up in the font list, which would load every font at start-up;
    // where a family is missing the font system substitutes its default of the same kind.
    app.setStyle(new ProgramStyle);
    uiFamily() = QStringLiteral("Inter");
    monoFamily() = QStringLiteral("JetBrains Mono");
    app.setFont(font(13));
}

namespace {
class PaletteWatcher final : public QObject {
public:
    PaletteWatcher(QWidget* widget, std::function<void()> refresh)
        : QObject(widget), m_widget(widget), m_refresh(std::move(refresh))
    {
        widget->installEventFilter(this);
        watchWindow();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            refreshNowAndLater();
            break;
        case QEvent::ParentChange:
        case QEvent::Show:
            if (watched == m_widget)
                watchWindow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A widget with a style sheet is not handed its parent's new palette, so it also listens to its
    // window, which every theme switch reaches.
    void watchWindow()
    {
        QWidget* window = m_widget->window();
        if (window == m_window || window == m_widget)
            return;
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window;
        m_window->installEventFilter(this);
    }
    void refreshNowAndLater()
    {
        // Restyling sends palette changes of its own: those are not answered.
        if (m_refreshing)
            return;
        refresh();
        // Children restyle themselves while the change travels down, so look again once it has
        // settled.
        if (!m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                refresh();
            });
        }
    }
    void refresh()
    {
        m_refreshing = true;
        m_refresh();
        m_refreshing = false;
    }
    QWidget* m_widget;
    QPointer<QWidget> m_window;
    std::function<void()> m_refresh;
    bool m_pending = false;
    bool m_refreshing = false;
};
}  // namespace

namespace {
class ApplicationIconEngine final : public Icons::PaintedIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF tile = QRectF(rect).adjusted(rect.width() * 0.06, rect.height() * 0.06, -rect.width() * 0.06,
                                                  -rect.height() * 0.06);
        QLinearGradient gradient(tile.topLeft(), tile.bottomRight());
        gradient.setColorAt(0, QColor(0x3D, 0x9B, 0xFF));
        gradient.setColorAt(1, QColor(0x00, 0x5F, 0xD9));
        QPainterPath path;
        path.addRoundedRect(tile, tile.width() * 0.22, tile.height() * 0.22);
        painter->fillPath(path, gradient);
        const int symbol = qRound(tile.width() * 0.58);
        const qreal dpr = painter->device()->devicePixelRatioF();
        painter->drawPixmap(QRectF(tile.center().x() - symbol / 2.0, tile.center().y() - symbol / 2.0, symbol, symbol),
                            Icons::pixmap(QStringLiteral("wrench.and.screwdriver"), symbol, Qt::white,
                                          Icons::Weight::semibold, dpr),
                            QRectF(0, 0, symbol * dpr, symbol * dpr));
        painter->restore();
    }
    QIconEngine* clone() const override { return new ApplicationIconEngine; }
};
}  // namespace

QIcon applicationIcon() { return QIcon(new ApplicationIconEngine); }

void watchPalette(QWidget* widget, std::function<void()> refresh)
{
    refresh();
    new PaletteWatcher(widget, std::move(refresh));
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

}  // namespace Style
