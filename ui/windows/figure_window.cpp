// SPDX-License-Identifier: MIT
// View > Figure: standing figures painted in uniforms' colours.

#include "windows/figure_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "document/editor_state.h"
#include "document/uniform_document.h"
#include "part_colors.h"
#include "platform/accessible_window.h"
#include "platform/editor_settings.h"
#include "platform/editor_words.h"
#include "platform/window_placement.h"
#include "swatch.h"
#include "widgets/color_view.h"
#include "widgets/figure_painter.h"

namespace vantrel {
namespace {

using Background = FigureWindow::Background;

// Shows figures side by side, each in one uniform's colours, over a chosen background. Follow ties
// the window to a document and a state, whose signals rebuild the list of figures, the current
// uniform first and the pinned ones after it. SetFigures hands that list to ShowFigures, which
// spreads it over a fixed set of views or, when visions are compared, shows the first figure in
// all of them. Each FigureView keeps its recoloured picture until offsets, vision or size change,
// and uses a second image to find the part under the mouse. Clicks on parts leave through
// onPartClicked.
struct BackgroundChoice {
    Background background;
    const char* caption;
    const char* setting;
};

// In the order of the combo box's items.
constexpr BackgroundChoice BackgroundChoices[] = {
    {Background::Light, QT_TRANSLATE_NOOP("vantrel::FigureWindow", "Light"), "light"},
    {Background::MidGrey, QT_TRANSLATE_NOOP("vantrel::FigureWindow", "Mid-grey"), "mid-grey"},
    {Background::Dark, QT_TRANSLATE_NOOP("vantrel::FigureWindow", "Dark"), "dark"},
    {Background::Checkered, QT_TRANSLATE_NOOP("vantrel::FigureWindow", "Checkered"), "checkered"},
};

// Renaming this key, or a setting string in the table above, would orphan stored choices, and
// RememberedBackground would fall back to mid-grey.
constexpr char BackgroundKey[] = "figure/background";

Background RememberedBackground() {
    const QString setting = OpenEditorSettings()->value(BackgroundKey).toString();
    for (const BackgroundChoice& choice : BackgroundChoices)
        if (setting == QLatin1String(choice.setting)) return choice.background;
    // Reached when nothing is stored or the stored word matches no choice.
    return Background::MidGrey;
}

// The figure drawn into an image of its own, in the colours colorOf gives its shapes.
QImage DrawFigure(const QSize& pixels, QImage::Format format,
                  const std::function<QRgb(const FigureShape&)>& colorOf) {
    QImage image(pixels, format);
    // A new QImage has undefined contents, so it must be cleared. The transparent rest also lets
    // the background show through and tells PartOfKey that no part is there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintFigure(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), colorOf);
    return image;
}

// The sum is clamped before it is expanded: level 28 with offset 10 gives 31, and level 3 with
// offset -5 gives 0.
int ShadeChannel(int level, int offset) { return ExpandLevel(std::clamp(level + offset, 0, 31)); }

// A shade recoloured as a swatch is, then shown as the vision sees it.
QRgb ShadeColor(int level, const PartOffsets& offsets, ColorVision vision) {
    const Rgb8 color{static_cast<std::uint8_t>(ShadeChannel(level, offsets.red)),
                     static_cast<std::uint8_t>(ShadeChannel(level, offsets.green)),
                     static_cast<std::uint8_t>(ShadeChannel(level, offsets.blue))};
    return ShownColor(color, vision).rgb();
}

// Each part is keyed by a corner of the colour cube: a pixel on the edge between two parts is a
// blend of their corners and still lies nearer to one of them than to any other corner.
QRgb PartKey(int part) { return qRgb(part & 1 ? 255 : 0, part & 2 ? 255 : 0, part & 4 ? 255 : 0); }

// The inverse of PartKey: each channel is rounded to 0 or 255 and gives one bit. A pixel of red
// 255, green 100, blue 255 yields 1 | 4 = part 5. Three bits tell apart parts 0 to 7 and no more.
// Pixels less than half opaque count as outside the figure.
std::optional<int> PartOfKey(QRgb pixel) {
    if (qAlpha(pixel) < 128) return std::nullopt;
    return (qRed(pixel) >= 128 ? 1 : 0) | (qGreen(pixel) >= 128 ? 2 : 0) |
           (qBlue(pixel) >= 128 ? 4 : 0);
}

const QBrush& CheckerBrush() {
    // Built on the first use and then shared by all views.
    static const QBrush brush = [] {
        // Two light and two dark squares make a 16 by 16 tile, which repeats without a seam.
        constexpr int Square = 8;
        // An image, unlike a pixmap, may outlive the application object in a static.
        QImage tile(2 * Square, 2 * Square, QImage::Format_RGB32);
        tile.fill(QColor(0xc8, 0xc8, 0xc8));
        QPainter painter(&tile);
        painter.fillRect(Square, 0, Square, Square, QColor(0x8c, 0x8c, 0x8c));
        painter.fillRect(0, Square, Square, Square, QColor(0x8c, 0x8c, 0x8c));
        return QBrush(tile);
    }();
    return brush;
}

void PaintBackground(QPainter& painter, const QRect& area, Background background) {
    switch (background) {
        case Background::Light:
            painter.fillRect(area, QColor(0xf0, 0xf0, 0xf0));
            break;
        case Background::MidGrey:
            painter.fillRect(area, QColor(0x80, 0x80, 0x80));
            break;
        case Background::Dark:
            painter.fillRect(area, QColor(0x20, 0x20, 0x20));
            break;
        case Background::Checkered:
            painter.fillRect(area, CheckerBrush());
            break;
    }
}

// The current uniform's number stands out from the pinned ones'.
QFont CurrentNumberFont(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace

// One figure on its background. The recoloured picture and the map of its parts are drawn
// once for each change and kept, so a repaint only copies them.
class FigureView : public QWidget {
public:
    explicit FigureView(QWidget* parent) : QWidget(parent) {
        // Without tracking, move events come only while a button is held, and the pointing hand
        // would not appear on hovering.
        setMouseTracking(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The figure must be able to take the focus, by Tab or by a click, for its arrow and Enter
        // keys to work.
        setFocusPolicy(Qt::StrongFocus);
    }

    // The part Up and Down move between, and Enter chooses.
    int SelectedPart() const { return selectedPart_; }
    QString SelectedPartDescription() const {
        return DescribePart(selectedPart_, offsets_[selectedPart_]);
    }

    void SetOffsets(const std::array<PartOffsets, PartColumnCount>& offsets) {
        // Equal offsets keep the finished picture, so ShowFigures can hand them over freely at
        // every refresh.
        if (offsets == offsets_) return;
        offsets_ = offsets;
        // A null image has an empty size, so the next paintEvent sees a mismatch and draws the
        // picture again. The part map stays, since it depends on the size alone.
        picture_ = QImage();
        update();
        // The footer speaks for the figure its window's focus is on, active or not: another file
        // opened in the main window changes the offsets behind it.
        if (window()->focusWidget() == this && onSelectionShown) onSelectionShown();
    }

    void SetVision(ColorVision vision) {
        if (vision == vision_) return;
        vision_ = vision;
        picture_ = QImage();
        update();
    }

    void SetBackground(Background background) {
        // The background is painted beneath the picture and is no part of it, so the picture stays
        // valid.
        background_ = background;
        update();
    }

    QSize sizeHint() const override { return QSize(136, 264); }
    QSize minimumSizeHint() const override { return QSize(72, 136); }

    std::function<void(int column)> onPartClicked;
    // The focus came, or the selected part or its offsets changed.
    std::function<void()> onSelectionShown;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
        if (onSelectionShown) onSelectionShown();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                // PartColumnCount is added so that the remainder never turns negative: with eight
                // parts, Up from part 0 gives (0 - 1 + 8) % 8 = 7, and Down from 7 gives 16 % 8 =
                // 0.
                selectedPart_ =
                    (selectedPart_ + (event->key() == Qt::Key_Down ? 1 : -1) + PartColumnCount) %
                    PartColumnCount;
                // No repaint is needed, as paintEvent does not draw the selection; it shows only
                // through this callback.
                if (onSelectionShown) onSelectionShown();
                return;
            case Qt::Key_Left:
            case Qt::Key_Right:
                // Between the figures only, not on to the window's other controls.
                for (QWidget* next = this;;) {
                    next = event->key() == Qt::Key_Right ? next->nextInFocusChain()
                                                         : next->previousInFocusChain();
                    // The focus chain is a ring, so coming back to this view means that no other
                    // visible figure exists, and the focus stays.
                    if (next == this) return;
                    // Unused views remain in the chain but hidden, and are passed over. Right from
                    // the last visible figure therefore wraps round to the first.
                    if (dynamic_cast<FigureView*>(next) && next->isVisible()) {
                        next->setFocus(Qt::TabFocusReason);
                        return;
                    }
                }
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (onPartClicked) onPartClicked(selectedPart_);
                return;
            default:
                QWidget::keyPressEvent(event);
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintBackground(painter, rect(), background_);
        const QRect place = FigureRect();
        // Drawn at the screen's resolution: a place of 100 by 200 at a ratio of 2 needs a picture
        // of 200 by 400.
        const QSize pixels = place.size() * devicePixelRatio();
        // One test covers a resized widget, a changed pixel ratio and a picture dropped by a
        // setter.
        if (picture_.size() != pixels) {
            const ColorVision vision = vision_;
            const auto& offsets = offsets_;
            picture_ = DrawFigure(pixels, QImage::Format_ARGB32_Premultiplied,
                                  [&](const FigureShape& shape) {
                                      return ShadeColor(shape.level, offsets[shape.part], vision);
                                  });
            // With the ratio set, drawImage lays the picture out at the size of place, while
            // picture_.size() still reports device pixels for the test above.
            picture_.setDevicePixelRatio(devicePixelRatio());
        }
        painter.drawImage(place.topLeft(), picture_);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const std::optional<int> part = PartAt(event->position().toPoint());
        // part is empty beside the figure, so such a click chooses nothing.
        if (event->button() == Qt::LeftButton && part && onPartClicked) onPartClicked(*part);
        QWidget::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // The hand shows only over the figure's own shapes, not over the empty corners of its
        // rectangle.
        if (PartAt(event->position().toPoint()))
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        QWidget::mouseMoveEvent(event);
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<int> part = PartAt(help->pos());
        if (!part) {
            // Takes away a tip still showing for a part once the pointer rests beside the figure.
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // The text is composed at each request, so it gives the offsets as they are now.
        QToolTip::showText(help->globalPos(), DescribePart(*part, offsets_[*part]), this);
        return true;
    }

private:
    static constexpr int Margin = 4;

    QRect FigureRect() const {
        const QRect area = rect().adjusted(Margin, Margin, -Margin, -Margin);
        // The largest rectangle of the figure's proportions that fits inside the margin, then
        // centred. Painting and hit testing both use it, which keeps the mouse on the part it
        // seems to be on.
        QRect place(QPoint(0, 0),
                    FigureSize.scaled(QSizeF(area.size()), Qt::KeepAspectRatio).toSize());
        place.moveCenter(area.center());
        return place;
    }

    std::optional<int> PartAt(const QPoint& point) {
        const QRect place = FigureRect();
        // Must come before the pixel lookup, which needs a point inside the image.
        if (!place.contains(point)) return std::nullopt;
        // The map is made on the first lookup and again only after a change of size. It is in
        // widget pixels because mouse positions are.
        if (partMap_.size() != place.size()) {
            // Not premultiplied, unlike the picture: a half-covered edge pixel keeps its full
            // channel values, so its key can still be read, where premultiplying would halve them
            // towards the threshold.
            partMap_ = DrawFigure(place.size(), QImage::Format_ARGB32,
                                  [](const FigureShape& shape) { return PartKey(shape.part); });
        }
        return PartOfKey(partMap_.pixel(point - place.topLeft()));
    }

    std::array<PartOffsets, PartColumnCount> offsets_{};
    int selectedPart_ = 1;
    ColorVision vision_ = ColorVision::Normal;
    Background background_ = Background::MidGrey;
    QImage picture_;  // in device pixels
    QImage partMap_;  // in the widget's own pixels
};

FigureWindow::FigureWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Figure"));
    ExposeAsWindow(*this);
    background_ = RememberedBackground();

    auto* backgroundLabel = new QLabel(tr("&Background:"), this);
    backgroundBox_ = new QComboBox(this);
    backgroundBox_->setObjectName(QStringLiteral("figureBackground"));
    for (const BackgroundChoice& choice : BackgroundChoices)
        backgroundBox_->addItem(tr(choice.caption));
    // The enumerators' values serve as indexes here and in SetBackground, so their order must
    // match both BackgroundChoices and the items added from it.
    backgroundBox_->setCurrentIndex(static_cast<int>(background_));
    backgroundLabel->setBuddy(backgroundBox_);
    clearPins_ = new QPushButton(tr("&Clear Pins"), this);
    clearPins_->setObjectName(QStringLiteral("clearPins"));
    clearPins_->setEnabled(false);
    compareVisions_ = new QPushButton(tr("Compare &Visions"), this);
    compareVisions_->setObjectName(QStringLiteral("compareVisions"));
    compareVisions_->setCheckable(true);
    compareVisions_->setToolTip(tr("The current uniform as each colour vision sees it"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(backgroundLabel);
    controls->addWidget(backgroundBox_);
    controls->addStretch();
    controls->addWidget(compareVisions_);
    controls->addWidget(clearPins_);

    visionNote_ = new QLabel(this);
    visionNote_->setObjectName(QStringLiteral("figureVision"));
    visionNote_->hide();
    // What Up and Down picked in the figure that has the focus.
    partNote_ = new QLabel(this);
    partNote_->setObjectName(QStringLiteral("figurePart"));
    noFigure_ = new QLabel(tr("No uniform to show"), this);
    noFigure_->setObjectName(QStringLiteral("noFigure"));
    noFigure_->setAlignment(Qt::AlignCenter);

    auto* figures = new QHBoxLayout;
    figures->addWidget(noFigure_);
    // All views and labels are made once and start hidden; ShowFigures later fills and shows as
    // many as it needs.
    for (int i = 0; i < MaxFigures; ++i) {
        views_[i] = new FigureView(this);
        views_[i]->setObjectName(QStringLiteral("figure%1").arg(i));
        views_[i]->SetBackground(background_);
        views_[i]->onPartClicked = [this](int column) {
            if (onPartClicked) onPartClicked(column);
        };
        // All views share the one footer label, so it describes whichever view reported last.
        views_[i]->onSelectionShown = [this, i] {
            partNote_->setText(views_[i]->SelectedPartDescription());
        };
        views_[i]->hide();
        numbers_[i] = new QLabel(this);
        numbers_[i]->setObjectName(QStringLiteral("figureNumber%1").arg(i));
        numbers_[i]->setAlignment(Qt::AlignCenter);
        numbers_[i]->hide();
        auto* column = new QVBoxLayout;
        column->addWidget(views_[i], 1);
        column->addWidget(numbers_[i]);
        figures->addLayout(column);
    }
    numbers_[0]->setFont(CurrentNumberFont(numbers_[0]->font()));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(visionNote_);
    layout->addLayout(figures, 1);
    layout->addWidget(partNote_);

    connect(backgroundBox_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { SetBackground(BackgroundChoices[index].background); });
    // The signal also comes when SetComparesVisions changes the button, so both ways redraw the
    // figures.
    connect(compareVisions_, &QPushButton::toggled, this, [this] { ShowFigures(); });
    connect(clearPins_, &QPushButton::clicked, this, [this] {
        if (onClearPins) onClearPins();
    });
}

FigureWindow::~FigureWindow() = default;

void FigureWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show asked for by the program moves the focus; one from the window system, such as
    // restoring a minimized window, leaves it where it was. With no figure the first view is
    // hidden and cannot take it.
    if (!event->spontaneous() && !views_[0]->isHidden()) views_[0]->setFocus(Qt::OtherFocusReason);
}

void FigureWindow::hideEvent(QHideEvent* event) {
    // Saved at every hiding, so the placement is kept even when the window object lives on.
    SaveWindowPlacement(*this, QStringLiteral("figure"));
    QWidget::hideEvent(event);
}

void FigureWindow::SetFigures(const std::vector<Figure>& figures) {
    figures_ = figures;
    ShowFigures();
}

// To be called once, as a second call would add its connections to the first ones. The lambdas
// hold references to the document and the state, and the one in onClearPins belongs to this
// window, so the state must live as long as the button can be clicked.
void FigureWindow::Follow(const UniformDocument& document, EditorState& state) {
    const auto update = [this, &document, &state] {
        const UniformTable& table = document.Table();
        std::vector<Figure> figures;
        const auto add = [&](int entry) {
            // Leaves out a negative entry, which stands for none, and a pin beyond the table's
            // present end. That is why a change of the entry count also rebuilds the list.
            if (entry < 0 || entry >= table.entryCount) return;
            Figure figure{entry, {}};
            for (int column = 0; column < PartColumnCount; ++column)
                figure.offsets[column] = GetPartOffsets(table, entry, column);
            figures.push_back(figure);
        };
        // The current entry goes first, since ShowFigures treats index 0 as the current one, and
        // it is not repeated among the pins: current 4 with pins 2, 4 and 9 gives 4, 2, 9.
        add(state.CurrentEntry());
        for (int entry : state.PinnedEntries())
            if (entry != state.CurrentEntry()) add(entry);
        SetFigures(figures);
    };
    connect(&document, &UniformDocument::uniformChanged, this, [update, &state](int entry) {
        const std::vector<int>& pins = state.PinnedEntries();
        // A change to a uniform that is neither current nor pinned cannot alter the list, so no
        // rebuild is made for it.
        if (entry == state.CurrentEntry() ||
            std::find(pins.begin(), pins.end(), entry) != pins.end())
            update();
    });
    connect(&document, &UniformDocument::tableReset, this, update);
    connect(&document, &UniformDocument::entryCountChanged, this, update);
    connect(&state, &EditorState::currentEntryChanged, this, update);
    connect(&state, &EditorState::pinnedEntriesChanged, this, update);
    connect(&state, &EditorState::visionChanged, this, &FigureWindow::SetVision);
    onClearPins = [&state] { state.SetPinnedEntries({}); };
    // Set directly instead of through SetVision, because the update that follows runs ShowFigures
    // anyway.
    vision_ = state.Vision();
    update();
}

void FigureWindow::SetVision(ColorVision vision) {
    vision_ = vision;
    ShowFigures();
}

bool FigureWindow::ComparesVisions() const { return compareVisions_->isChecked(); }

// Redrawing is left to the button's toggled signal, which does not fire when the state is already
// the wanted one.
void FigureWindow::SetComparesVisions(bool compare) { compareVisions_->setChecked(compare); }

void FigureWindow::ShowFigures() {
    // While comparing, view i shows Visions[i], so the two counts have to agree.
    static_assert(Visions.size() == MaxFigures, "one figure for each vision");
    // With no figure there is nothing to compare, and the window falls back to its empty notice
    // even with the button down.
    const bool compare = compareVisions_->isChecked() && !figures_.empty();
    // Figures beyond MaxFigures stay in figures_ without being shown.
    const int count =
        compare ? MaxFigures : static_cast<int>(std::min<std::size_t>(figures_.size(), MaxFigures));
    for (int i = 0; i < MaxFigures; ++i) {
        if (i < count) {
            // While comparing, every view takes the first figure and differs from the others only
            // in its vision.
            const Figure& figure = figures_[compare ? 0 : i];
            views_[i]->SetOffsets(figure.offsets);
            if (compare) {
                const ColorVision vision = Visions[i].vision;
                views_[i]->SetVision(vision);
                numbers_[i]->setText(VisionName(vision));
                views_[i]->setAccessibleName(
                    tr("Uniform %1, %2").arg(figure.entry).arg(VisionName(vision).toLower()));
                views_[i]->setAccessibleDescription(VisionNote(vision));
                numbers_[i]->setToolTip(tr("Uniform %1 as seen with %2")
                                            .arg(figure.entry)
                                            .arg(VisionName(vision).toLower()));
            } else {
                // The views are reused between the two modes, so each branch sets vision, number,
                // names and tooltip anew; whatever one left out would linger from the other.
                views_[i]->SetVision(vision_);
                numbers_[i]->setText(QString::number(figure.entry));
                views_[i]->setAccessibleName(UniformName(figure.entry));
                views_[i]->setAccessibleDescription(i == 0 ? QString() : tr("pinned"));
                numbers_[i]->setToolTip(i == 0 ? tr("The uniform shown in the main window")
                                               : tr("A pinned uniform"));
            }
        }
        views_[i]->setVisible(i < count);
        numbers_[i]->setVisible(i < count);
    }
    // The second label is never made bold, so its font serves as the plain one. While comparing,
    // all the labels name visions of the same uniform, and the first loses its bold.
    numbers_[0]->setFont(compare ? numbers_[1]->font() : CurrentNumberFont(numbers_[1]->font()));
    visionNote_->setText(VisionNote(vision_));
    // While comparing, each figure's label already names its own vision, so one note for the whole
    // window would mislead.
    visionNote_->setVisible(vision_ != ColorVision::Normal && !compare);
    noFigure_->setVisible(count == 0);
    clearPins_->setEnabled(figures_.size() > 1);
    if (count > shownFigures_) {
        // New figures get room of their own rather than squeezing the ones shown.
        layout()->invalidate();
        // The window grows and never shrinks here: a size of 400 by 300 with a hint of 500 by 280
        // becomes 500 by 300. The layout's cached hint has to be dropped first, or the new views
        // would not count in it.
        resize(size().expandedTo(sizeHint()));
    }
    // Recorded for smaller counts too, so that figures which come back later are given room again.
    shownFigures_ = count;
}

void FigureWindow::SetBackground(Background background) {
    // Choosing the same background again neither repaints the views nor writes the setting.
    if (background == background_) return;
    background_ = background;
    {
        // A call from elsewhere has to move the combo box along, and the blocker keeps that from
        // calling back into this method. When the box itself made the call, the index is already
        // right.
        const QSignalBlocker blocker(backgroundBox_);
        backgroundBox_->setCurrentIndex(static_cast<int>(background));
    }
    for (FigureView* view : views_) view->SetBackground(background);
    // Stored at each change, as the word from the table rather than the number, so the choice
    // survives a reordering of the backgrounds.
    OpenEditorSettings()->setValue(
        BackgroundKey, QLatin1String(BackgroundChoices[static_cast<int>(background)].setting));
}

}  // namespace vantrel
