// Keeps the resource object library non-empty while it holds no .qrc file.
namespace TqsResources {
int anchor() { return 0; }
} // namespace TqsResources
