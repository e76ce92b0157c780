"""The end-to-end cases, a module for each concern; e2e.py runs them by name."""
