<?php
// Filters HTML fragments as WordPress filters a post of an author who may not post
// unfiltered HTML: wp_kses_post, with its list of tags and attributes and its safe-CSS
// filter of style attributes (safecss_filter_attr). Standard input is a JSON array of
// fragments; standard output gets the JSON array of the filtered fragments, in order.
//
// The WordPress code is the installed one (Debian's wordpress package, or the folder
// given as the first argument), loaded without a database: only the files that define
// what kses calls, with the site's options (its charset) put into the object cache,
// where WordPress looks before it asks the database, and the two filters that a site
// adds to every kses call ("pre_kses" in default-filters.php).

$wordpress = $argc > 1 ? $argv[1] : '/usr/share/wordpress';
define('ABSPATH', rtrim($wordpress, '/') . '/');
define('WPINC', 'wp-includes');
foreach (array(
    'load.php',        // wp_installing, is_multisite
    'functions.php',   // wp_allowed_protocols; it loads option.php (get_option)
    'plugin.php',      // the filters
    'cache.php',       // the object cache that holds the options
    'formatting.php',  // esc_html, wp_pre_kses_less_than, wp_pre_kses_block_attributes
    'kses.php',
    'blocks.php',      // filter_block_content, for block comments in a fragment
    'class-wp-block-parser.php',
) as $file) {
    require ABSPATH . WPINC . '/' . $file;
}

wp_cache_init();
wp_cache_set('alloptions', array('blog_charset' => 'UTF-8'), 'options');
add_filter('pre_kses', 'wp_pre_kses_less_than');
add_filter('pre_kses', 'wp_pre_kses_block_attributes', 10, 3);

$fragments = json_decode(stream_get_contents(STDIN), true);
if (!is_array($fragments)) {
    fwrite(STDERR, "standard input is no JSON array of fragments\n");
    exit(1);
}
$filtered = array();
foreach ($fragments as $fragment) {
    $filtered[] = wp_kses_post((string) $fragment);
}
echo json_encode($filtered, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_THROW_ON_ERROR), "\n";
