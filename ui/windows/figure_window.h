// SPDX-License-Identifier: MIT
// View > Figure: standing figures painted in uniforms' colours.

#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "color_science.h"
#include "uniform_table.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vantrel {

class EditorState;
class FigureView;
class UniformDocument;

// A window of standing figures, each painted in one uniform's colours: the current uniform
// first, then the pinned ones. It follows a document and the editor's state, or is handed the
// figures and the vision; the owner hears of clicks through the callbacks.
//
// Children found by name: "figure<i>" and "figureNumber<i>" for i in 0..3, "figureBackground"
// (the background combo box), "clearPins", "figureVision" (a note of the vision when it is not
// Normal), "noFigure" (shown when there is nothing to show), "figurePart" (the part chosen
// with the keyboard in the figure that has the focus, with its offsets) and "compareVisions"
// (the button that shows the current uniform once for each vision instead, each figure labelled
// with its vision).
class FigureWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxFigures = 4;

    explicit FigureWindow(QWidget* parent = nullptr);
    ~FigureWindow() override;

    struct Figure {
        int entry;
        std::array<PartOffsets, PartColumnCount> offsets;
    };

    // Shows the state's current uniform and pins from the document, seen with the state's
    // vision, from now on; Clear Pins clears the state's pins.
    void Follow(const UniformDocument& document, EditorState& state);
    // Left to right: the current uniform, then the pinned ones; figures past the fourth are
    // left out.
    void SetFigures(const std::vector<Figure>& figures);
    void SetVision(ColorVision vision);
    bool ComparesVisions() const;
    void SetComparesVisions(bool compare);

    enum class Background { Light, MidGrey, Dark, Checkered };
    Background background() const { return background_; }
    // Also what the background combo box does; the choice is remembered for the next window.
    void SetBackground(Background background);

    // A click on a part, or Enter on the part chosen with Up and Down.
    std::function<void(int column)> onPartClicked;
    std::function<void()> onClearPins;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::array<FigureView*, MaxFigures> views_{};
    std::array<QLabel*, MaxFigures> numbers_{};
    QComboBox* backgroundBox_ = nullptr;
    void ShowFigures();

    QPushButton* clearPins_ = nullptr;
    QPushButton* compareVisions_ = nullptr;
    std::vector<Figure> figures_;
    ColorVision vision_ = ColorVision::Normal;
    QLabel* visionNote_ = nullptr;
    QLabel* noFigure_ = nullptr;
    QLabel* partNote_ = nullptr;
    Background background_ = Background::MidGrey;
    int shownFigures_ = 0;
};

}  // namespace vantrel
