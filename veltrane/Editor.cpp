#include "Editor.h"

void Editor::setParameter(int /*inIndex*/, float /*inValue*/) {}

void Editor::UpdateGraph() {}

void Editor::RedrawGraph() {}
