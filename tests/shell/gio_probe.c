/* Loads desktop entries with GLib's own loader, as GLib-based menus and `gio launch` do,
 * and prints for each: its file name, then name, command line and working folder, or
 * "unloadable". Exits 1 when any entry does not load.
 *
 * With "--launch ENTRY [FILE]" it starts the entry as a GLib menu does, given FILE if any,
 * waits for what it started and exits with its status; that program's output is its own. */
#include <gio/gdesktopappinfo.h>

#include <stdio.h>
#include <sys/wait.h>

static void KeepPid(GDesktopAppInfo *info, GPid pid, gpointer data) {
    (void)info;
    *(GPid *)data = pid;
}

static int Launch(const char *entry, const char *file) {
    GDesktopAppInfo *info = g_desktop_app_info_new_from_filename(entry);
    if (info == NULL) {
        fprintf(stderr, "%s: unloadable\n", entry);
        return 1;
    }
    GList *uris = NULL;
    if (file != NULL) {
        GFile *location = g_file_new_for_path(file);
        uris = g_list_append(uris, g_file_get_uri(location));
        g_object_unref(location);
    }
    GPid pid = 0;
    GError *error = NULL;
    const gboolean started = g_desktop_app_info_launch_uris_as_manager(
        info, uris, NULL, G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD, NULL, NULL, KeepPid,
        &pid, &error);
    g_list_free_full(uris, g_free);
    g_object_unref(info);
    if (!started || pid <= 0) {
        fprintf(stderr, "%s: not started: %s\n", entry, error != NULL ? error->message : "");
        g_clear_error(&error);
        return 1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int main(int argc, char **argv) {
    if (argc >= 3 && g_strcmp0(argv[1], "--launch") == 0) {
        return Launch(argv[2], argc >= 4 ? argv[3] : NULL);
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        GDesktopAppInfo *info = g_desktop_app_info_new_from_filename(argv[i]);
        if (info == NULL) {
            printf("%s\tunloadable\n", argv[i]);
            status = 1;
            continue;
        }
        char *path = g_desktop_app_info_get_string(info, "Path");
        printf("%s\t%s\t%s\t%s\n", argv[i], g_app_info_get_name(G_APP_INFO(info)),
               g_app_info_get_commandline(G_APP_INFO(info)), path != NULL ? path : "");
        g_free(path);
        g_object_unref(info);
    }
    return status;
}
