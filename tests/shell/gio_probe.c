/* Loads desktop entries with GLib's own loader, as GLib-based menus and `gio launch` do,
 * and prints for each: its file name, then name, command line and working folder, or
 * "unloadable". Exits 1 when any entry does not load. */
#include <gio/gdesktopappinfo.h>

#include <stdio.h>

int main(int argc, char **argv) {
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
