#include "options/options_window.h"

namespace murkfall {

struct OptionsWindow::Widgets {};

OptionsWindow::OptionsWindow(Game& game, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent), m_game(game), m_afterEvent(std::move(afterEvent)), m_widgets(std::make_unique<Widgets>()) {}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::showModel(const OptionsWindowModel&) {}

void syncOptionsWindow(std::unique_ptr<OptionsWindow>&, Game&, QWidget*, const std::function<void()>&) {}

}  // namespace murkfall
