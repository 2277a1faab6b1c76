// The images themselves are compiled in by qt_add_resources (see
// CMakeLists.txt); this file only keeps the library from being empty.
void TolvenaResourcesLinked()
{
}
