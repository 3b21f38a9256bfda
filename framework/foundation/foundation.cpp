// Anchor of the foundation library; the subsystem's code lives in the files beside it.
namespace Vessa {
const char* FoundationLibraryName() { return "Vessa.Foundation"; }
}  // namespace Vessa
