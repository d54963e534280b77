#pragma once

// Installs the accessible interfaces of the program's own controls. The toolkit asks for
// them only when a screen reader (or another client of the accessibility bus) reads the
// window, so without one nothing is made.
void InstallScreenReaderSupport();
