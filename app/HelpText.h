#pragma once

#include <string>

namespace lumiva {

/// The help window's text, in Finnish Markdown: what the program is, the mouse, every menu item, the keys
/// and where the world is kept.
std::string helpText();

}  // namespace lumiva
