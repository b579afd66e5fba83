/* Preloaded into the game by the end-to-end tests. Libraries stay loaded until the process ends,
 * so that the leak report at exit can still name the library of each allocation: the GL driver
 * otherwise unloads itself first, and its own leaks then show as "unknown module", which no
 * suppression can match. Nothing else changes: the game does not unload libraries while it runs.
 */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
